#pragma once

#include "elements/lines/lange/coupled_microstrip.h"

// Kirschning and Jansen's dispersion of two coupled microstrips. The terms bear their names.

namespace pellam {

/// The effective permittivities at f, from the static ones.
mode_pair lange_ms_eeff_dispersion(const strip_pair& pair, double h, mode_pair eeff, double f);

/// The impedances at f, from the static lines of the pair and of a single strip, and the odd mode's
/// effective permittivity at f.
mode_pair lange_ms_z0_dispersion(const Substrate& substrate, const strip_pair& pair, quasi_static_line single,
                                 const even_odd_lines& statics, double odd_eeff, double f);

}  // namespace pellam
