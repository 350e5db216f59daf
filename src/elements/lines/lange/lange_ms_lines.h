#pragma once

#include "elements/lines/lange/coupled_microstrip.h"
#include "elements/lines/lange/finger_capacitances.h"

// The fingers of a microstrip coupler as one even-mode and one odd-mode line.

namespace pellam {

/// The static lines of 2, 4, 6 or 8 fingers.
even_odd_lines lange_ms_even_odd(const Substrate& substrate, microstrip_fingers fingers);

/// The lines at f, which is the substrate's current frequency, from the static ones.
even_odd_lines lange_ms_line_driver(const Substrate& substrate, microstrip_fingers fingers,
                                    const even_odd_lines& statics, double f);

/// How far a computation of two coupled strips goes. Each level includes those before it.
enum class line_detail { permittivities, impedances, losses };

/// Two strips under a cover. Their attenuation is the metal's, in the substrate's current state.
even_odd_lines lange_ms_covered_lines(const Substrate& substrate, const strip_pair& pair, line_detail detail);

/// Carries their static lines to f, and adds the dielectric's attenuation.
even_odd_lines lange_ms_dispersive_lines(const Substrate& substrate, const strip_pair& pair,
                                         const even_odd_lines& statics, line_detail detail, double f);

/// In Np/m for each ohm of surface resistance, by incremental inductance. Never negative.
mode_pair lange_ms_conductor_loss_factors(const Substrate& substrate, const strip_pair& pair, mode_pair z0);

}  // namespace pellam
