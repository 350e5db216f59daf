#pragma once

#include <array>
#include <span>

namespace pellam {

/// The thickness that the resistance is computed with when the card gives none, in metres.
inline constexpr double default_metal_thickness = 1.7e-5;

struct metal_layer {
    double resistivity = 0;  ///< ohm m
    double thickness = 0;    ///< m
};

struct metal_stack {
    std::array<metal_layer, 3> layers{};
    double roughness = 0;  ///< m, rms
};

struct conductor_state {
    double surface_resistance = 0;  ///< ohm
    double skin_depth = 0;          ///< m, never more than the metal is thick
};

/// Of up to three smooth layers, at f or 1 Hz, whichever is higher.
conductor_state metal_stack_resistance(std::span<const metal_layer> layers, double f);

/// Hammerstad's factor on the surface resistance, from 1 for a smooth surface to 2.
double roughness_factor(double roughness, double skin_depth);

/// How much more resistance a sheet has than a half space, where x is twice its thickness in skin depths.
double thin_sheet_factor(double x);

/// The classical skin depth in metres, of a metal of that resistivity in ohm metres.
double classical_skin_depth(double resistivity, double f);

}  // namespace pellam
