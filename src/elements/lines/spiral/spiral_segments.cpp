/*
 * Lays out a rectangular spiral as straight segments and gives the mutual inductance of two
 * parallel ones. Lengths are found first, by following the bearing of the moving end about the
 * centre until the wanted angle is used up; a second pass turns them into positions. The
 * inductance routine works on those positions alone.
 */
#include "elements/lines/spiral/spiral_segments.h"

#include "elements/core/constants.h"
#include "elements/core/errors.h"
#include "elements/lines/wire_inductance.h"

#include <cmath>

namespace pellam {

namespace {

constexpr const char* cannot_be_drawn = "The spacing of the inductor is too large for its inner sides";

/// From one bearing on to the next, always forwards.
double swept(double from, double to)
{
    // From 6.0 to 0.2 is 0.2 - 6.0 + 2 pi, about 0.48. Equal bearings count as a whole turn.
    return to > from ? to - from : to - from + two_pi;
}

bool runs_along_z(std::size_t segment)
{
    return segment % 2 == 0;
}

double direction(std::size_t segment)
{
    return segment % 4 == 1 || segment % 4 == 2 ? 1 : -1;
}

/// Adds segments until they have swept the spiral's whole angle about its centre, and cuts the last to fit.
std::vector<double> segment_lengths(const rectangular_spiral& s)
{
    // In radians. Without this margin, rounding could leave a sliver of angle and add a needless
    // segment.
    constexpr double closed = 1e-10;
    constexpr std::size_t most_segments = 105;
    double u = -(2 * s.b + s.width - s.spacing) / 4;
    double v = -(2 * s.a + s.width - s.spacing) / 4;
    double bearing = segment_direction_angle(u, v);
    // (u, v) is the corner where the first segment ends and v + lead is where it starts, so the
    // angle it sweeps is already spent.
    double remaining = two_pi * s.turns - swept(segment_direction_angle(u, v + s.lead), bearing);
    reject_if(remaining < -closed, cannot_be_drawn);

    std::vector<double> lengths{s.lead + s.width / 2};
    while (remaining > closed) {
        const std::size_t i = lengths.size();
        // 0 for segments 1 and 2, 1 for 3 and 4, 2 for 5 and 6: every second side grows by one
        // pitch.
        const std::size_t laps = (i - 1) / 2;
        double length =
            (runs_along_z(i) ? s.a : s.b) + s.width + static_cast<double>(laps) * (s.spacing + s.width);
        (runs_along_z(i) ? v : u) += direction(i) * length;

        const double from = bearing;
        bearing = segment_direction_angle(u, v);
        const double to = from + remaining;
        remaining -= swept(from, bearing);
        if (remaining < -closed) {
            // The segment went past the final bearing, to. Along z, u is fixed and v is -u /
            // tan(bearing); along y, v is fixed and u is -v * tan(bearing). The difference between
            // the two bearings is the run that is left.
            const double run = runs_along_z(i) ? (1 / std::tan(from) - 1 / std::tan(to)) * u
                                               : (std::tan(from) - std::tan(to)) * v;
            length = direction(i) * run + s.width / 2;
        }
        require(length > 0 && i < most_segments, cannot_be_drawn);
        lengths.push_back(length);
    }
    return lengths;
}

/// Of two thin strips side by side in one plane.
double geometric_mean_distance(double distance, double width)
{
    // For strips as far apart as they are wide q is 1, and the result is about 0.896 of the
    // distance. The distance must not be 0.
    const double q = square(width / distance);
    return distance * std::exp(-polynomial(q, {0, 1. / 12, 1. / 60, 1. / 168, 1. / 360, 1. / 660}));
}

}  // namespace

std::vector<spiral_segment> spiral_segment_geometry(const rectangular_spiral& spiral)
{
    require(spiral.a > 0 && spiral.b > 0 && spiral.lead > 0 && spiral.width > 0 && spiral.spacing > 0,
            "Input data parameter(s) value(s) out of model range [>0.0]");
    require(spiral.turns >= 0.5 && spiral.turns <= 25,
            "Encountered number of turns N for the inductor out of model range [.5,25]");

    const std::vector<double> lengths = segment_lengths(spiral);
    std::vector<spiral_segment> segments;
    double y = 0;
    // The first segment runs towards -z, so starting at its length puts its end at z = 0.
    double z = lengths.front();
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        double& along = runs_along_z(i) ? z : y;
        const double from = along;
        along += direction(i) * lengths[i];
        segments.push_back({std::min(from, along), lengths[i], runs_along_z(i) ? y : z});
    }
    return segments;
}

double segment_direction_angle(double u, double v)
{
    // Kept apart from the division by u. The origin itself gets bearing 0. Otherwise (-1, 0) gives
    // pi / 2 and (1, 0) gives 3 pi / 2.
    if (u == 0)
        return v >= 0 ? 0 : pi;
    return std::atan(v / u) + (u > 0 ? 3 * pi / 2 : pi / 2);
}

double segment_mutual_inductance(spiral_segment a, spiral_segment b, double distance, double width)
{
    if (b.start > a.end() || a.start > b.end())
        return 0;
    // Grover's rule, the same whether the two are staggered, level or nested.
    const double gmd = geometric_mean_distance(distance, width);
    const auto between = [gmd](double x1, double x2) {
        return filament_mutual_inductance(gmd, std::abs(x1 - x2));
    };
    // For two level segments of length l this comes to M(l) - M(0), where M is the filament
    // formula at the mean distance.
    return (between(a.start, b.end()) + between(a.end(), b.start) - between(a.start, b.start) -
            between(a.end(), b.end())) /
           2;
}

}  // namespace pellam
