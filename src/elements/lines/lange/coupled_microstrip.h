#pragma once

#include "elements/core/substrate.h"

// Two coupled microstrips in closed form, after Kirschning and Jansen, with a cover and a thickness.
// Each formula refuses a geometry outside its range with a domain error.

namespace pellam {

struct mode_pair {
    double even = 0;
    double odd = 0;
};

struct even_odd_lines {
    mode_pair eeff{};
    mode_pair z0{};           ///< ohm
    mode_pair attenuation{};  ///< Np/m
};

/// Lengths in units of the substrate height.
struct strip_pair {
    double u;    ///< width
    double g;    ///< spacing
    double huh;  ///< height of the cover
    double tn;   ///< thickness
    double er;
};

/// From this height up, in substrate heights, a cover has no effect.
inline constexpr double open_cover = 40;

struct thickness_effect {
    mode_pair width{};   ///< how much wider the strips seem
    double filling = 0;  ///< how much less of the field lies in the substrate
};

struct coupled_statics {
    mode_pair eeff;
    thickness_effect thickness;
};

/// From `du`, the width correction of a single strip.
thickness_effect lange_ms_thickness_correction(const strip_pair& pair, double du);

coupled_statics lange_ms_coupled_statics(const Substrate& substrate, const strip_pair& pair);
even_odd_lines lange_ms_coupled_static_impedances(const Substrate& substrate, const strip_pair& pair,
                                                  const coupled_statics& statics);

/// Under a cover about as close as the ground, by conformal mapping.
even_odd_lines lange_ms_close_cover_statics(const Substrate& substrate, const strip_pair& pair);
/// What a cover takes off the impedances in air, after March.
mode_pair lange_ms_cover_correction(const strip_pair& pair);
/// K(k)/K(k'), by Hilberg's closer approximation.
double lange_ms_elliptic_ratio(double k);

}  // namespace pellam
