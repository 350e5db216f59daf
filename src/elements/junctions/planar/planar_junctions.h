#pragma once

#include "elements/junctions/planar/mode_matching.h"

#include <span>

namespace pellam {

/// The four arms go in order around the junction, and so do the ports.
complex_matrix cross_ms_network(const Substrate& substrate, std::span<const junction_arm> arms, int modes,
                                double f);

/// The two through arms, then the side arm. An uncovered microstrip tee radiates.
complex_matrix tee_ms_network(const Substrate& substrate, std::span<const junction_arm> arms, int modes,
                              tee_planes planes, double f);

/// In siemens, of the open end of an arm.
double tee_ms_radiation_conductance(const Substrate& substrate, const junction_arm& arm, double f);

}  // namespace pellam
