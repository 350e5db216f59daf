#pragma once

#include "elements/core/matrix.h"
#include "elements/core/substrate.h"

#include <array>

namespace pellam {

/// The model of a bend, and what it takes its three dimensions to be. Angles are in radians.
enum class bend_option {
    right_angle = 1,            ///< W, -, -: closed form for microstrip and stripline
    segmented = 2,              ///< W, angle, mitre ratio: contour integral, for microstrip
    mirrored_modes = 3,         ///< W1, W2, higher modes: mode matching, as half of a cross
    corner_modes = 4,           ///< W1, W2, higher modes: mode matching in a square corner
    radial = 5,                 ///< W, inner radius, angle: closed form
    coplanar_by_distance = 11,  ///< W, distance between the grounds, -
    coplanar_by_gap = 12,       ///< W, gap, -
    coplanar_mitered = 13,      ///< W, gap, -; any higher number is the same without a gap
};

using bend_geometry = std::array<double, 3>;

strip coplanar_section_of(const bend_geometry& geometry, bend_option option);

/// The admittance matrix at f, from the lines at the two ports.
complex_matrix bend_network(const Substrate& substrate, bend_option option, const bend_geometry& geometry,
                            const line_blocks& line1, const line_blocks& line2, double f);

}  // namespace pellam
