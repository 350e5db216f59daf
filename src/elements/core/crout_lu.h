#pragma once

#include "elements/core/matrix.h"

#include <optional>

// Crout's LU decomposition with implicit row scaling, for complex and for real matrices.

namespace pellam {

template <class T>
struct lu_factors {
    matrix<T> lu;      ///< the unit lower factor below the diagonal, the upper factor on and above it
    index_list pivot;  ///< the row that step j exchanged with row j
};

/// Throws a domain error for a matrix that is singular to within 1e-38.
lu_factors<complex> complex_lu_decompose(const complex_matrix& a);
/// A^-1 B, from the factors of A.
complex_matrix complex_lu_back_substitute(const lu_factors<complex>& factors, complex_matrix b);
/// A^-1 B
complex_matrix complex_matrix_invert_lu(const complex_matrix& a, const complex_matrix& b);
/// B A^-1
complex_matrix complex_matrix_inverse_copy(const complex_matrix& a, const complex_matrix& b);

/// A^-1 without row exchanges, for matrices such as I + z0 Y whose leading minors cannot vanish.
/// Where one does, the result is not finite.
complex_matrix complex_matrix_invert_unpivoted(complex_matrix a);

/// Nothing for a zero row, or for a zero pivot before the last.
std::optional<lu_factors<double>> real_lu_decompose(const real_matrix& a);
/// A^-1 B, from the factors of A. The pivots are held between 1e-25 and 1e30 in magnitude.
real_matrix real_lu_back_substitute(const lu_factors<double>& factors, real_matrix b);
double real_determinant(const real_matrix& a);
/// Nothing for a singular matrix.
std::optional<real_matrix> real_matrix_invert(const real_matrix& a);

}  // namespace pellam
