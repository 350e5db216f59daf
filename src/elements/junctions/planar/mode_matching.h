#pragma once

#include "elements/junctions/planar/junction_numerics.h"
#include "elements/junctions/planar/planar_waveguide.h"

#include <vector>

namespace pellam {

/// Arms 1 and 4 face each other, and so do arms 2 and 3.
enum class arrangement {
    mirrored_pair = 1,  ///< two arms, solved as a cross in which each faces its own image
    two_arms = 2,
    three_arms = 3,
    four_arms = 4,
};

/// Where the reference planes of a tee's through arms lie.
enum class tee_planes { at_centre = 1, at_edges = 2 };

struct planar_junction {
    planar_medium planar;
    arrangement shape;
    std::vector<junction_arm> arms;
    int higher_modes;
    tee_planes planes = tee_planes::at_edges;
};

struct mode_matching_options {
    int mode_cap = 9;
    bool refuse_unknown_medium = false;  ///< otherwise it is taken as layered
    complex_matrix (*s_to_y)(const complex_matrix&, std::span<const double>) = junction_normalised_y_to_s;
};

/// The admittance matrix at f or 100 kHz, whichever is higher, with a port for each arm. The fields of the
/// arms and of the rectangle between them are expanded in modes and matched across the apertures.
complex_matrix bend_cross_tee(planar_junction junction, double f, const mode_matching_options& options);

}  // namespace pellam
