#pragma once

#include "elements/core/chain_matrix.h"
#include "elements/junctions/planar/planar_waveguide.h"

namespace pellam {

/// As an offset, it stands for two strips on one axis.
inline constexpr double centred_step = 1e6;

struct planar_step {
    junction_arm wide;
    junction_arm narrow;
    double offset;  ///< m, from an edge of the wide strip in to that of the narrow one
    bool narrow_first;
};

struct planar_step_result {
    chain_matrix chain;
    bool wavelength_exceeded;
};

/// A step in width at f or 1 MHz, whichever is higher. On uncovered microstrip it radiates.
planar_step_result step_ms_network(const Substrate& substrate, const planar_step& step, double f);

}  // namespace pellam
