/*
 * Turns scattering matrices into admittances, by elimination or by LAPACK least squares, and moves
 * the reference planes of a tee. Both conversions end in the same step, which rejects a missing or
 * non-finite result before scaling it by the port impedances. The plane shift works on
 * admittances, so it comes after a conversion.
 */
#include "elements/junctions/planar/junction_numerics.h"

#include "elements/core/crout_lu.h"
#include "elements/core/errors.h"
#include "elements/core/gauss_elimination.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The last argument is the length of the text in the first, which Fortran passes unseen.
extern "C" void zgels_(const char* trans, const int* m, const int* n, const int* nrhs, pellam::complex* a,
                       const int* lda, pellam::complex* b, const int* ldb, pellam::complex* work,
                       const int* lwork, int* info, std::size_t trans_length);

namespace pellam {

using std::size_t;

namespace {

bool is_finite(const complex_matrix& m)
{
    return std::ranges::all_of(m.entries(),
                               [](complex z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); });
}

// The impedances must be positive. Between ports of 50 and 200 ohms the divisor is sqrt(10000) =
// 100, so a normalised 0.5 becomes 0.005 S.
complex_matrix in_siemens(const std::optional<complex_matrix>& normalised, std::span<const double> z)
{
    require(normalised && is_finite(*normalised), junction_unsolvable);
    return complex_matrix::generate(
        z.size(), z.size(), [&](size_t i, size_t j) { return (*normalised)(i, j) / std::sqrt(z[i] * z[j]); });
}

}  // namespace

// For x = 4 this gives -2i, and for x = -4 it gives 2.
complex minus_j_sqrt(double x)
{
    return x >= 0 ? complex(0, -std::sqrt(x)) : std::sqrt(-x);
}

// Equals i times the root above: 2 for x = 4, and 2i for x = -4.
complex principal_sqrt(double x)
{
    return x >= 0 ? std::sqrt(x) : complex(0, std::sqrt(-x));
}

std::optional<complex_matrix> zgels_solve(const complex_matrix& a, const complex_matrix& b)
{
    // LAPACK ends the process over a bad argument, and calls a matrix of zeros solved.
    if (b.entries().empty() || a.rows() != b.rows() || !is_finite(a) || !is_finite(b) ||
        std::ranges::all_of(a.entries(), [](complex z) { return z == 0.0; }))
        return std::nullopt;

    // Transposed, our rows are Fortran's columns. The solution comes back in place of B.
    const size_t height = std::max(a.rows(), a.columns());
    complex_matrix factors = a.transposed();
    // Each row holds one right-hand side, padded with zeros to the larger dimension of A, because
    // the solution needs more room than B when A has more columns than rows.
    auto x = complex_matrix::generate(b.columns(), height,
                                      [&](size_t j, size_t i) { return i < b.rows() ? b(i, j) : 0.0; });

    const auto m = static_cast<int>(a.rows());
    const auto n = static_cast<int>(a.columns());
    const auto nrhs = static_cast<int>(b.columns());
    const auto ldb = static_cast<int>(height);
    const int lwork = 64 * std::max({m, n, nrhs}) + std::min(m, n);
    std::vector<complex> work(static_cast<size_t>(lwork));
    int info = 0;
    zgels_("N", &m, &n, &nrhs, factors.entries().data(), &m, x.entries().data(), &ldb, work.data(), &lwork,
           &info, 1);
    // A positive info means that the triangular factor has a zero on its diagonal, so A lacks full
    // rank.
    if (info != 0)
        return std::nullopt;
    // Only the first a.columns() entries of each row are the solution. With more equations than
    // unknowns, the rest hold residual data.
    return complex_matrix::generate(a.columns(), b.columns(), [&](size_t i, size_t j) { return x(j, i); });
}

// I + S is singular when S has an eigenvalue of -1, as for an ideal short, and no admittance
// exists then.
complex_matrix junction_normalised_y_to_s(const complex_matrix& s, std::span<const double> z)
{
    const complex_matrix one = complex_matrix::identity(s.rows());
    return in_siemens(junction_complex_matrix_invert(one + s) * (one - s), z);
}

complex_matrix s_to_y_least_squares(const complex_matrix& s, std::span<const double> z)
{
    const complex_matrix one = complex_matrix::identity(s.rows());
    return in_siemens(zgels_solve(one + s, one - s), z);
}

complex_matrix shift_tee_reference_planes(const complex_matrix& y, lossless_section port2,
                                          lossless_section port3)
{
    // Lines of negative length lead from the old nodes 1 and 2 to the new nodes 3 and 4.
    auto nodes =
        complex_matrix::generate(5, 5, [&](size_t i, size_t j) { return i < 3 && j < 3 ? y(i, j) : 0.0; });
    for (size_t old = 1; const auto [z0, theta] : {port2, port3}) {
        const size_t moved = old + 2;
        // The signs are opposite to those of a line of positive length. At 50 ohms and theta =
        // pi/2 the diagonal terms vanish and the coupling is -0.02i. Theta must not be a multiple
        // of pi, where the sine is zero.
        nodes(old, old) += nodes(moved, moved) = 1i / (z0 * std::tan(theta));
        nodes(old, moved) = nodes(moved, old) = -1i / (z0 * std::sin(theta));
        ++old;
    }
    const index_list outer{0, 3, 4};
    const index_list inner{1, 2};
    // No outside current enters the old nodes, so they can be eliminated. Listing the outer nodes
    // as 0, 3, 4 keeps the ports in their order.
    return nodes.reordered(outer) -
           nodes.select(outer, inner) *
               complex_matrix_invert_lu(nodes.reordered(inner), nodes.select(inner, outer));
}

}  // namespace pellam
