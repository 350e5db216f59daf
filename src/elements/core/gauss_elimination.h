#pragma once

#include "elements/core/matrix.h"

#include <optional>

// Gaussian elimination with partial pivoting by columns, after Forsythe, Malcolm and Moler's DECOMP and
// SOLVE. Of two equal candidates for a pivot the upper one is taken.

namespace pellam {

struct elimination_factors {
    complex_matrix lu;  ///< the negated multipliers below the diagonal, the upper factor on and above it
    index_list pivot;   ///< the row that step k exchanged with row k
};

/// A zero pivot is passed over, and makes any solution from these factors not finite.
/// `regularisation` is added to each pivot that is not zero.
elimination_factors junction_complex_lu_decompose(complex_matrix a, complex regularisation = 0);
/// A^-1 B, from the factors of A.
complex_matrix junction_complex_lu_back_substitute(const elimination_factors& factors, complex_matrix b);
complex_matrix junction_complex_matrix_invert(const complex_matrix& a);

/// A^-1 B with 1e-25 (1 + j) added to the pivots, so that a tiny one still gives finite numbers.
/// Nothing when a pivot is exactly zero.
std::optional<complex_matrix> junction_complex_gauss_eliminate(const complex_matrix& a,
                                                               const complex_matrix& b);

struct conditioned_factors {
    elimination_factors factors;
    double condition;  ///< a rough estimate, at least 1; `exactly_singular` when a pivot is zero
};

inline constexpr double exactly_singular = 1e32;

conditioned_factors complex_lu_factor(const complex_matrix& a);
/// A^-1 B, from the factors of A.
complex_matrix complex_lu_substitute(const conditioned_factors& factors, complex_matrix b);

/// Throws a domain error where the inverse would be meaningless.
complex_matrix complex_lu_inverse(const complex_matrix& a);

}  // namespace pellam
