#pragma once

#include "elements/core/line_block.h"
#include "elements/core/spectral/galerkin_system.h"

#include <optional>
#include <span>

namespace pellam {

/// The power that a mode carries, and what it loses per metre, on a scale where loss over power is the
/// attenuation in nepers per metre.
struct modal_power {
    double carried;
    double conductor_loss;
    double dielectric_loss;
};

/// By Parseval's theorem, from the coefficients of the basis functions.
modal_power sda_modal_power_losses(const galerkin_system& system, double eeff,
                                   std::span<const double> coefficients, double surface_resistance);

/// The currents, impedances and losses of the modes with these effective permittivities. Nothing when a
/// mode carries no power or the modes' currents are not independent, for then a root was false.
std::optional<coupled_lines> sda_line_matrices(const galerkin_system& system, std::span<const double> roots,
                                               double surface_resistance);

}  // namespace pellam
