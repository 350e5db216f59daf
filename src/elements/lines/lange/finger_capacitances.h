#pragma once

#include "elements/core/matrix.h"
#include "elements/lines/lange/coupled_microstrip.h"

#include <optional>

namespace pellam {

/// The speed of light as the microstrip coupler holds it. Its results depend on this rounding.
inline constexpr double lange_ms_c = 299792500.0;

/// Equal microstrips side by side, every other one at the same potential. Lengths in metres.
struct microstrip_fingers {
    int count;
    double width;
    double spacing;
};

/// The static even and odd lines of the two groups of fingers, without a cover, by point matching with
/// `subdivisions` line charges on each finger. More than 6 asks for the limit of many, by extrapolation.
even_odd_lines lange_ms_strip_capacitances(const Substrate& substrate, microstrip_fingers fingers,
                                           int subdivisions);

/// The potential at `distance` from a line charge of 1 C/m on a grounded slab, by its images.
double lange_ms_strip_potential(double er, double distance, double h);

/// A^-1 B by elimination with complete pivoting. Nothing for a singular A.
std::optional<real_matrix> lange_ms_gauss_solve(real_matrix a, real_matrix b);

}  // namespace pellam
