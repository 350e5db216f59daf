#pragma once

#include "elements/core/substrate.h"
#include "elements/lines/lange/mtl_section.h"

namespace pellam {

/// Lengths in metres.
struct finger_geometry {
    double width;
    double spacing;
    double bridge_width;
    double bridge_height;
};

/// Three to six fingers, every other one tied together at each end by air bridges and short lines.
/// Ports 1 and 2 are at the near end; 3 is the far end of 1, and 4 that of 2. With any other number of
/// fingers the ports are left open.
class tied_fingers {
public:
    /// `connecting_inductance` is that of the short lines, in H/m.
    tied_fingers(mtl_section section, finger_geometry geometry, double connecting_inductance);

    /// The frequency at which the network for f is computed: 100 Hz in place of one that has no answer.
    double working_frequency(double f) const;
    complex_matrix four_port_admittance(double working_f) const;

private:
    mtl_section section_;
    small_vector<double> lead_inductance_;  ///< H, at each finger end
    index_list port_of_end_;
};

/// The line that leads to each port of a coplanar coupler.
struct feed_line : quasi_static_line {
    double length;  ///< m

    feed_line(const Substrate& substrate, strip section, double feed_length);
    /// H/m
    double connecting_inductance() const;
};

complex_matrix lange_cpw_network(const tied_fingers& fingers, const feed_line& feed, double f);
complex_matrix lange_medium4_network(const tied_fingers& fingers, double f);

/// The length in metres of a section that is so many degrees long at f, between its even and its odd mode.
double coupled_section_length(const coupled_lines& lines, double degrees, double f);

}  // namespace pellam
