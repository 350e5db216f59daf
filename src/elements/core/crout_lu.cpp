#include "elements/core/crout_lu.h"

#include "elements/core/errors.h"

#include <cmath>
#include <utility>

namespace pellam {

namespace {

using std::size_t;

template <class T>
small_vector<double> row_maxima(const matrix<T>& a)
{
    small_vector<double> largest(a.rows());
    for (size_t i = 0; i < a.rows(); ++i)
        for (const T& entry : a.row(i))
            largest[i] = std::max(largest[i], std::abs(entry));
    return largest;
}

/// Entry (i, j) less what the finished parts of the two factors contribute to it.
template <class T>
T reduced(const matrix<T>& a, size_t i, size_t j)
{
    T entry = a(i, j);
    for (size_t k = 0; k < std::min(i, j); ++k)
        entry -= a(i, k) * a(k, j);
    return entry;
}

/// Nothing when a pivot before the last is no larger than `least_pivot`.
template <class T>
std::optional<lu_factors<T>> crout(matrix<T> a, const small_vector<double>& row_size, double least_pivot)
{
    const size_t n = a.rows();
    small_vector<double> scale;
    for (const double size : row_size)
        scale.push_back(1 / size);
    index_list pivot = index_range(0, n);
    for (size_t j = 0; j < n; ++j) {
        for (size_t i = 1; i < n; ++i)
            a(i, j) = reduced(a, i, j);

        double best = 0;
        for (size_t i = j; i < n; ++i) {
            if (const double merit = scale[i] * std::abs(a(i, j)); merit >= best) {
                best = merit;
                pivot[j] = i;
            }
        }
        a.swap_rows(j, pivot[j]);
        scale[pivot[j]] = scale[j];

        if (j + 1 < n && std::abs(a(j, j)) <= least_pivot)
            return std::nullopt;
        const T reciprocal = T{1} / a(j, j);
        for (size_t i = j + 1; i < n; ++i)
            a(i, j) *= reciprocal;
    }
    return lu_factors<T>{std::move(a), std::move(pivot)};
}

/// A lower factor on and below the diagonal, and an upper one with a unit diagonal above it.
void factor_in_place(complex_matrix& a)
{
    const size_t n = a.rows();
    for (size_t j = 1; j < n; ++j)
        a(0, j) /= a(0, 0);
    for (size_t i = 1; i < n; ++i) {
        for (size_t j = i; j < n; ++j)
            a(j, i) = reduced(a, j, i);
        for (size_t j = i + 1; j < n; ++j)
            a(i, j) = reduced(a, i, j) / a(i, i);
    }
}

/// Sum over k = first, ..., last - 1 of term(k), from zero.
template <class Term>
complex sum_over(size_t first, size_t last, Term term)
{
    complex sum = 0;
    for (size_t k = first; k < last; ++k)
        sum += term(k);
    return sum;
}

/// L^-1 in place of L, column by column.
void invert_lower_factor(complex_matrix& a)
{
    const size_t n = a.rows();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i; j < n; ++j) {
            const complex x = j == i ? 1.0 : -sum_over(i, j, [&](size_t k) { return a(j, k) * a(k, i); });
            a(j, i) = x / a(j, j);
        }
    }
}

/// U^-1 in place of U, row by row. Its unit diagonal is not stored.
void invert_unit_upper_factor(complex_matrix& a)
{
    const size_t n = a.rows();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            a(i, j) = -sum_over(i, j, [&](size_t k) { return a(k, j) * (k == i ? 1.0 : a(i, k)); });
}

/// U^-1 L^-1, column by column.
void multiply_inverse_factors(complex_matrix& a)
{
    const size_t n = a.rows();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            a(j, i) =
                sum_over(std::max(i, j), n, [&](size_t k) { return (k == j ? 1.0 : a(j, k)) * a(k, i); });
}

template <class T, class Divisor>
matrix<T> substitute(const lu_factors<T>& factors, matrix<T> b, Divisor divisor)
{
    const matrix<T>& lu = factors.lu;
    const size_t n = lu.rows();
    for (size_t i = 0; i < n; ++i)
        b.swap_rows(i, factors.pivot[i]);
    for (size_t column = 0; column < b.columns(); ++column) {
        for (size_t i = 0; i < n; ++i)
            for (size_t k = 0; k < i; ++k)
                b(i, column) -= lu(i, k) * b(k, column);
        for (size_t i = n; i-- > 0;) {
            for (size_t k = i + 1; k < n; ++k)
                b(i, column) -= lu(i, k) * b(k, column);
            b(i, column) /= divisor(lu(i, i));
        }
    }
    return b;
}

/// The adjugate of a matrix of order 1 to 3.
real_matrix adjugate(const real_matrix& a)
{
    if (a.rows() == 1)
        return real_matrix::identity(1);
    if (a.rows() == 2)
        return {{a(1, 1), -a(0, 1)}, {-a(1, 0), a(0, 0)}};
    return real_matrix::generate(3, 3, [&](size_t i, size_t j) { return cofactor(a, j, i); });
}

}  // namespace

lu_factors<complex> complex_lu_decompose(const complex_matrix& a)
{
    constexpr double eps = 1e-38;
    const small_vector<double> row_size = row_maxima(a);
    reject_if(std::ranges::min(row_size) < eps, "aamax < EPS");
    auto factors = crout(a, row_size, eps);
    require(factors.has_value(), "a[j][j] < EPS");
    reject_if(std::abs(factors->lu.entries().back()) < eps, "a[N-1][N-1] < EPS");
    return std::move(*factors);
}

complex_matrix complex_lu_back_substitute(const lu_factors<complex>& factors, complex_matrix b)
{
    return substitute(factors, std::move(b), [](complex pivot) { return pivot; });
}

complex_matrix complex_matrix_invert_lu(const complex_matrix& a, const complex_matrix& b)
{
    return complex_lu_back_substitute(complex_lu_decompose(a), b);
}

complex_matrix complex_matrix_inverse_copy(const complex_matrix& a, const complex_matrix& b)
{
    return complex_matrix_invert_lu(a.transposed(), b.transposed()).transposed();
}

complex_matrix complex_matrix_invert_unpivoted(complex_matrix a)
{
    // In place: Crout's factors, the inverse of each, then their product. Each step overwrites only
    // entries that the later ones no longer read.
    factor_in_place(a);
    invert_lower_factor(a);
    invert_unit_upper_factor(a);
    multiply_inverse_factors(a);
    return a;
}

std::optional<lu_factors<double>> real_lu_decompose(const real_matrix& a)
{
    if (a.rows() == 1 && a(0, 0) != 0)
        return lu_factors<double>{a, {0}};  // a number is singular only when it is zero
    const small_vector<double> row_size = row_maxima(a);
    if (std::ranges::any_of(row_size, [](double size) { return size <= 1e-36; }))
        return std::nullopt;
    return crout(a, row_size, 0.0);
}

real_matrix real_lu_back_substitute(const lu_factors<double>& factors, real_matrix b)
{
    return substitute(factors, std::move(b), [](double pivot) {
        constexpr double pivot_floor = 1e-25;
        const double magnitude = std::clamp(std::abs(pivot), pivot_floor, 1e30);
        return pivot < 0 ? -magnitude : magnitude;
    });
}

double real_determinant(const real_matrix& a)
{
    const auto factors = real_lu_decompose(a);
    if (!factors)
        return 0;
    double product = 1;
    for (size_t j = 0; j < a.rows(); ++j)
        product *= factors->pivot[j] == j ? factors->lu(j, j) : -factors->lu(j, j);
    return product;
}

std::optional<real_matrix> real_matrix_invert(const real_matrix& a)
{
    if (a.rows() > 3) {
        const auto factors = real_lu_decompose(a);
        if (!factors)
            return std::nullopt;
        return real_lu_back_substitute(*factors, real_matrix::identity(a.rows()));
    }
    const real_matrix adjugated = adjugate(a);
    const double det = (adjugated * a)(0, 0);
    constexpr double determinant_floor = 1e-25;  // a smaller one counts as singular, and is not divided by
    if (std::abs(det) <= determinant_floor)
        return std::nullopt;
    return (1 / det) * adjugated;
}

}  // namespace pellam
