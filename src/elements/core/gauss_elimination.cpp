/*
 * Solves complex linear systems by Gaussian elimination with row exchanges, and judges how close a
 * matrix is to singular. Decomposition leaves an exact zero on the diagonal where a column has no
 * pivot; the solvers that report singularity look for it before substituting. Factors with a
 * condition estimate wrap the same decomposition and substitution, and the checked inverse refuses
 * on that estimate.
 */
#include "elements/core/gauss_elimination.h"

#include "elements/core/errors.h"

#include <utility>

namespace pellam {

namespace {

using std::size_t;

size_t pivot_row(const complex_matrix& a, size_t k)
{
    size_t row = k;
    double largest = std::abs(a(k, k));
    for (size_t i = k + 1; i < a.rows(); ++i) {
        // The strict comparison keeps the earlier row on a tie.
        if (const double magnitude = std::abs(a(i, k)); magnitude > largest) {
            largest = magnitude;
            row = i;
        }
    }
    return row;
}

bool has_zero_pivot(const elimination_factors& factors)
{
    for (size_t k = 0; k < factors.lu.rows(); ++k)
        if (factors.lu(k, k) == 0.0)
            return true;
    return false;
}

/// The largest column sum of magnitudes.
double one_norm(const complex_matrix& a)
{
    double norm = 0;
    for (size_t j = 0; j < a.columns(); ++j) {
        double sum = 0;
        for (size_t i = 0; i < a.rows(); ++i)
            sum += std::abs(a(i, j));
        norm = std::max(norm, sum);
    }
    return norm;
}

/// A right-hand side that a nearly singular matrix magnifies, from a sweep through the transposed factors.
complex_matrix probing_vector(const elimination_factors& factors)
{
    const complex_matrix& lu = factors.lu;
    const size_t n = lu.rows();
    complex_matrix y(n, 1);
    // The sums run in this order, each term rounded on its own: to its last digit, the estimate decides
    // whether a matrix counts as singular to machine precision.
    for (size_t k = 0; k < n; ++k) {
        // Solves U^T y = -1 in every row, by plain transpose without conjugation. Small pivots
        // make y large; a zero one would divide by zero, so the caller rules that out first.
        complex sum = 0;
        for (size_t i = 0; i < k; ++i)
            sum += lu(i, k) * y(i, 0);
        y(k, 0) = -(1.0 + sum) / lu(k, k);
    }
    for (size_t k = n - 1; k-- > 0;) {
        complex sum = 0;
        for (size_t i = k + 1; i < n; ++i)
            sum += lu(i, k) * y(k, 0);
        y(k, 0) = sum;
        y.swap_rows(k, factors.pivot[k]);
    }
    return y;
}

}  // namespace

elimination_factors junction_complex_lu_decompose(complex_matrix a, complex regularisation)
{
    const size_t n = a.rows();
    index_list pivot(n);
    for (size_t k = 0; k < n; ++k) {
        pivot[k] = pivot_row(a, k);
        // Only columns from k on are exchanged, so the multipliers of earlier steps stay where
        // they were stored. Substitution must therefore exchange and eliminate step by step, not
        // apply all the exchanges first.
        std::ranges::swap_ranges(a.row(k).subspan(k), a.row(pivot[k]).subspan(k));
        // The pivot is the largest entry left in the column, so a zero means there is nothing
        // below to eliminate. The zero stays as the mark of a singular matrix.
        if (a(k, k) == 0.0)
            continue;
        // Added after the zero test, so it does not hide an exactly zero pivot.
        a(k, k) += regularisation;
        for (size_t i = k + 1; i < n; ++i) {
            // A quotient, not a product with the reciprocal: a row that is a multiple of the pivot row then
            // cancels to an exact zero, and the matrix is found singular.
            const complex multiplier = a(i, k) = -a(i, k) / a(k, k);
            for (size_t j = k + 1; j < n; ++j)
                a(i, j) += multiplier * a(k, j);
        }
    }
    return {std::move(a), std::move(pivot)};
}

complex_matrix junction_complex_lu_back_substitute(const elimination_factors& factors, complex_matrix b)
{
    const complex_matrix& lu = factors.lu;
    // The multipliers below the diagonal were stored negated and are added as they stand; entries
    // of U need the minus sign.
    const auto add_row = [&b](size_t to, complex factor, size_t from) {
        for (size_t j = 0; j < b.columns(); ++j)
            b(to, j) += factor * b(from, j);
    };
    for (size_t k = 0; k < lu.rows(); ++k) {
        b.swap_rows(k, factors.pivot[k]);
        for (size_t i = k + 1; i < lu.rows(); ++i)
            add_row(i, lu(i, k), k);
    }
    // Row k is final once the rows below it have been subtracted. For rows (1, 2) and (3, 4) with
    // b = (5, 6), the forward pass leaves (6, 3) and pivots 3 and 2/3; then x2 = 4.5 and x1 = (6 -
    // 18) / 3 = -4.
    for (size_t k = lu.rows(); k-- > 0;) {
        for (complex& entry : b.row(k))
            entry /= lu(k, k);
        for (size_t i = 0; i < k; ++i)
            add_row(i, -lu(i, k), k);
    }
    return b;
}

complex_matrix junction_complex_matrix_invert(const complex_matrix& a)
{
    return junction_complex_lu_back_substitute(junction_complex_lu_decompose(a),
                                               complex_matrix::identity(a.rows()));
}

std::optional<complex_matrix> junction_complex_gauss_eliminate(const complex_matrix& a,
                                                               const complex_matrix& b)
{
    constexpr complex pivot_regularisation{1e-25, 1e-25};
    const elimination_factors factors = junction_complex_lu_decompose(a, pivot_regularisation);
    if (has_zero_pivot(factors))
        return std::nullopt;
    return junction_complex_lu_back_substitute(factors, b);
}

conditioned_factors complex_lu_factor(const complex_matrix& a)
{
    // Stays marked exactly singular unless a branch below replaces it.
    conditioned_factors result{junction_complex_lu_decompose(a), exactly_singular};
    if (a.rows() == 1 && a(0, 0) != 0.0) {
        result.condition = 1;  // a number is as well conditioned as any, however small
    } else if (!has_zero_pivot(result.factors)) {
        const complex_matrix y = probing_vector(result.factors);
        const complex_matrix z = complex_lu_substitute(result, y);
        // As z = A^-1 y, the ratio of norms cannot exceed the norm of A^-1, so in exact arithmetic
        // this estimates the condition number from below. The floor of 1 is the least a condition
        // number can be.
        result.condition = std::max(one_norm(a) * one_norm(z) / one_norm(y), 1.0);
    }
    return result;
}

complex_matrix complex_lu_substitute(const conditioned_factors& factors, complex_matrix b)
{
    return junction_complex_lu_back_substitute(factors.factors, std::move(b));
}

complex_matrix complex_lu_inverse(const complex_matrix& a)
{
    const conditioned_factors factors = complex_lu_factor(a);
    reject_if(factors.condition == exactly_singular, "Matrix has EXACT SINGULARITY ");
    // Adding 1 is lost to rounding once the condition reaches about 1e16: 1e17 is refused, 1e15
    // passes. The exact case is tested first to keep its own message.
    reject_if(factors.condition + 1 == factors.condition, "Matrix is SINGULAR TO MACHINE PRECISION");
    return complex_lu_substitute(factors, complex_matrix::identity(a.rows()));
}

}  // namespace pellam
