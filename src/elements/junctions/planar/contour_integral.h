#pragma once

#include "elements/core/matrix.h"
#include "elements/junctions/planar/planar_waveguide.h"

namespace pellam {

/// The admittance matrix of a microstrip bend through `angle` radians, with that mitre ratio, at f or
/// 100 kHz, whichever is higher. This is Okoshi's contour integral around the bend's planar waveguide.
complex_matrix segmented_bend_solver(const junction_arm& strip, double h, double angle, double mitre,
                                     double f);

}  // namespace pellam
