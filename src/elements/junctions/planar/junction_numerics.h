#pragma once

#include "elements/core/matrix.h"

#include <optional>
#include <span>

namespace pellam {

/// The square root of -x whose imaginary part is not positive: the wavenumber of a mode that propagates
/// when x is negative, and dies away otherwise.
complex minus_j_sqrt(double x);
complex principal_sqrt(double x);

/// The least-squares solution of A X = B, by LAPACK. Nothing when A is empty, not finite or short of rank.
std::optional<complex_matrix> zgels_solve(const complex_matrix& a, const complex_matrix& b);

// Two ways to (I + S)^-1 (I - S) with entry (i, j) divided by sqrt(zi zj). The map is its own inverse,
// so it takes scattering parameters at the real port impedances z to admittances in siemens.
// Both throw a domain error when there is no such matrix.
complex_matrix junction_normalised_y_to_s(const complex_matrix& s, std::span<const double> z);
complex_matrix s_to_y_least_squares(const complex_matrix& s, std::span<const double> z);

struct lossless_section {
    double z0;
    double theta;  ///< rad
};

/// Takes a section of line out of ports 2 and 3 of a three-port.
complex_matrix shift_tee_reference_planes(const complex_matrix& y, lossless_section port2,
                                          lossless_section port3);

inline constexpr const char* junction_unsolvable = "The junction cannot be solved at this frequency";

}  // namespace pellam
