#pragma once

#include <vector>

namespace pellam {

/// Traced outwards from its centre. Lengths in metres.
struct rectangular_spiral {
    double lead;  ///< length of the first segment
    double a;     ///< inner side along z
    double b;     ///< inner side along y
    double turns;
    double width;
    double spacing;
};

/// A straight piece. In turn they run towards -z, +y, +z and -y.
struct spiral_segment {
    double start;  ///< the lower of its two ends, on the axis along which it runs
    double length;
    double offset;  ///< its place on the other axis

    double end() const { return start + length; }
};

/// Throws a domain error for a spiral that cannot be drawn.
std::vector<spiral_segment> spiral_segment_geometry(const rectangular_spiral& spiral);

/// The bearing of (u, v) from the v axis towards -u, from 0 up to 2 pi.
double segment_direction_angle(double u, double v);

/// In henries, of two parallel strips at that distance. It is 0 unless they lie alongside each other.
double segment_mutual_inductance(spiral_segment a, spiral_segment b, double distance, double width);

}  // namespace pellam
