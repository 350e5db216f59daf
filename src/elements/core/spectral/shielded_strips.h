#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace pellam {

struct dielectric_layer {
    double h = 0;  ///< m
    double eps = 1;
    double tand = 0;

    bool present() const { return h > 1e-20; }
};

/// From the bottom ground up to the cover. The strips lie between the two inner layers, and the two outer
/// ones may be absent.
using layer_stack = std::array<dielectric_layer, 4>;

enum class wall_kind {
    electric = 1,  ///< both side walls conduct
    mixed = 2,     ///< one conducts and the other is magnetic
};

enum class formulation_kind {
    impedance = 1,   ///< the unknowns are the currents on strips
    admittance = 2,  ///< the unknowns are the fields in slots
};

struct placed_strip {
    double left;  ///< m, from the left wall
    double width;
};

struct permittivity_range {
    double lower;
    double upper;

    /// From `lower` at 0 to `upper` at 1.
    double at(double fraction) const { return (1 - fraction) * lower + fraction * upper; }
};

/// Thin parallel strips in a layered box, and how finely their fields are to be resolved.
struct shielded_strips {
    std::vector<placed_strip> strips{};
    double box_width = 0;
    layer_stack layers{};
    wall_kind walls = wall_kind::electric;
    formulation_kind formulation = formulation_kind::impedance;
    std::size_t nbasis = 1;  ///< basis functions per strip
    std::size_t nsum = 0;    ///< spectral terms
};

}  // namespace pellam
