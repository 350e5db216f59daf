/*
 * Builds the symmetric Galerkin matrix for a trial effective permittivity and tests it for modes.
 * The constructor tabulates the basis transforms, fixes how many terms are evaluated exactly and
 * sums the others once into three tail matrices. Each assembly then costs one combination of the
 * tails plus the exact terms. The pivot count works on such an assembly, and so does the
 * determinant unless all layers share one permittivity.
 */
#include "elements/core/spectral/galerkin_system.h"

#include "elements/core/crout_lu.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pellam {

using std::size_t;

namespace {

permittivity_range permittivities_of(const layer_stack& layers)
{
    const auto [least, most] = std::ranges::minmax(layers, {}, &dielectric_layer::eps);
    return {least.eps, most.eps};
}

/// As many as there are radians across the box in its densest layer, within limits.
size_t exact_term_count(const shielded_strips& structure, double largest_wavenumber)
{
    const double radians = largest_wavenumber * structure.box_width;
    // A box 0.02 m wide with a wavenumber of 3000 rad/m gives 60 terms. The count is held between
    // 40 and 500, and then to nsum at most.
    return std::min(radians >= 40 ? static_cast<size_t>(std::min(radians, 500.0)) : 40, structure.nsum);
}

}  // namespace

galerkin_system::galerkin_system(shielded_strips structure, double f)
    : structure_(std::move(structure)), frequency_(f), layout_(structure_),
      eps_(permittivities_of(structure_.layers)), transforms_(sda_basis_transforms(structure_)),
      exact_terms_(exact_term_count(structure_, beta(eps_.upper)))
{
    sda_asymptotic_tails(bounds().at(0.6));
}

green_term galerkin_system::green(double beta2, size_t n) const
{
    return sda_green_term(structure_, frequency_, sda_layer_function(structure_, frequency_, beta2, n));
}

void galerkin_system::add_term(real_matrix& lower_triangle, size_t n, block_values values) const
{
    const std::span<const double> basis = transforms_.row(n);
    const auto add = [&](size_t r, size_t begin, size_t end, double value) {
        const double factor = basis[r] * value;
        const std::span<double> row = lower_triangle.row(r);
        for (size_t c = begin; c < end && value != 0; ++c)
            row[c] += factor * basis[c];
    };
    const size_t nz = layout_.longitudinal_count();
    for (size_t r = 0; r < nz; ++r)
        add(r, 0, r + 1, values.zz);
    for (size_t r = nz; r < layout_.size(); ++r) {
        add(r, 0, nz, values.xz);
        add(r, nz, r + 1, values.xx);
    }
}

void galerkin_system::sda_asymptotic_tails(double x)
{
    tails_.fill(real_matrix(layout_.size(), layout_.size()));
    // The Green's term is frozen at one beta, and the explicit powers of beta in the matrix
    // entries are split among the three tails. Term 0 is not met here, as exact_terms_ is at least
    // 1 whenever nsum is, so spectral_share() would be 1 and is left out.
    for (size_t n = exact_terms_; n < structure_.nsum; ++n) {
        const double alpha = spectral_alpha(structure_, n);
        const green_term g = green(square(beta(x)), n);
        add_term(tails_[0], n, {square(alpha) * g.across, 0, square(alpha) * g.along});
        add_term(tails_[1], n, {0, alpha * g.coupling, 0});
        add_term(tails_[2], n, {g.along, 0, g.across});
    }
}

real_matrix galerkin_system::sda_assemble_matrix(double x) const
{
    const double b = beta(x);
    real_matrix k = real_matrix::generate(layout_.size(), layout_.size(), [&](size_t r, size_t c) {
        return tails_[0](r, c) + b * (tails_[1](r, c) + b * tails_[2](r, c));
    });
    for (size_t n = 0; n < exact_terms_; ++n) {
        const double a = spectral_alpha(structure_, n);
        const double share = spectral_share(structure_, n);
        const green_term g = green(b * b, n);
        add_term(k, n,
                 {share * (a * a * g.across + b * b * g.along), share * a * b * g.coupling,
                  share * (a * a * g.along + b * b * g.across)});
    }
    // add_term() writes only the lower triangle, while positive_pivots() reads the upper one.
    for (size_t r = 0; r < k.rows(); ++r)
        for (size_t c = 0; c < r; ++c)
            k(c, r) = k(r, c);
    return k;
}

double galerkin_system::sda_determinant(double x) const
{
    if (eps_.lower == eps_.upper)
        return beta(x) - beta(eps_.lower);  // in one dielectric every mode is TEM
    return real_determinant(sda_assemble_matrix(x));
}

int galerkin_system::positive_pivots(double x) const
{
    // Sylvester's law of inertia: eliminated without exchanges, the pivots have the eigenvalues' signs.
    real_matrix k = sda_assemble_matrix(x);
    int count = 0;
    // Only the upper triangle is updated. With rows (2, 1) and (1, -1) the pivots are 2 and -1 -
    // 0.5 = -1.5, so the count is 1. A pivot of exactly zero is not counted and eliminates
    // nothing, which avoids dividing by it.
    for (size_t j = 0; j < k.rows(); ++j) {
        count += k(j, j) > 0 ? 1 : 0;
        for (size_t r = j + 1; r < k.rows() && k(j, j) != 0; ++r) {
            const double factor = k(j, r) / k(j, j);
            for (size_t c = r; c < k.columns(); ++c)
                k(r, c) -= factor * k(j, c);
        }
    }
    return count;
}

}  // namespace pellam
