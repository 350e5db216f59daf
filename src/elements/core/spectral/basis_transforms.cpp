/*
 * Tabulates the Fourier transforms of the basis functions, so that the Galerkin sums need no
 * Bessel or trigonometric calls of their own. Each entry is a Bessel function of alpha times half
 * the strip's width, multiplied by a sine or cosine taken at the strip's centre. The walls and the
 * formulation together choose which of the two comes first. The Bessel values come from polynomial
 * fits, one set for arguments up to 3 and another above.
 */
#include "elements/core/spectral/basis_transforms.h"

#include "elements/core/spectral/green_function.h"

#include <cmath>

namespace pellam {

namespace {

std::array<double, 2> bessel_small(double x)
{
    const double y = x * x / 9;
    return {
        polynomial(y, {1, -2.2499997, 1.2656208, -0.3163866, 0.0444479, -0.0039444, 0.0002100}),
        x * polynomial(y, {0.5, -0.56249985, 0.21093573, -0.03954289, 0.00443319, -0.00031761, 0.00001109})};
}

std::array<double, 2> bessel_large(double x)
{
    const double y = 3 / x;
    const double modulus0 = polynomial(
        y, {0.79788456, -0.00000077, -0.00552740, -0.00009512, 0.00137237, -0.00072805, 0.00014476});
    const double phase0 = polynomial(
        y, {-0.78539816, -0.04166397, -0.00003954, 0.00262573, -0.00054125, -0.00029333, 0.00013558});
    const double modulus1 =
        polynomial(y, {0.79788456, 0.00000156, 0.01659667, 0.00017105, -0.00249511, 0.00113653, -0.00020033});
    const double phase1 = polynomial(
        y, {-2.35619449, 0.12499612, 0.00005650, -0.00637879, 0.00074348, 0.00079824, -0.00029166});
    const double decay = std::sqrt(1 / x);
    return {decay * modulus0 * std::cos(x + phase0), decay * modulus1 * std::cos(x + phase1)};
}

}  // namespace

std::array<double, 3> bessel_j0_j1(double x)
{
    const auto [j0, j1] = x <= 3 ? bessel_small(x) : bessel_large(x);
    // At x = 0, which the constant term with electric walls produces, 2 / x * j1 would be infinity
    // times zero, so J2 is given its limit of 0.
    return {j0, j1, x <= 1e-35 ? 0 : 2 / x * j1 - j0};
}

real_matrix sda_basis_transforms(const shielded_strips& structure)
{
    const basis_layout layout(structure);
    const bool sine_series =
        (structure.walls == wall_kind::electric) == (structure.formulation == formulation_kind::impedance);

    real_matrix table(structure.nsum, layout.size());
    for (std::size_t n = 0; n < structure.nsum; ++n) {
        const double alpha = spectral_alpha(structure, n);
        for (std::size_t i = 0; i < layout.strips; ++i) {
            const auto [left, width] = structure.strips[i];
            const std::array<double, 3> bessel = bessel_j0_j1(alpha * width / 2);
            const double s = std::sin(alpha * (left + width / 2));
            const double c = std::cos(alpha * (left + width / 2));
            // Each order lags the one before by a quarter turn.
            const std::array<double, 3> shift = sine_series ? std::array{s, -c, -s} : std::array{c, s, -c};

            for (std::size_t m = 0; m < layout.ne; ++m)
                table(n, layout.longitudinal(i, m)) = shift.at(m) * bessel.at(m);
            // The division by n rules out row 0. Order m + 1 is used here and order m above; with
            // three orders at hand, at() throws once ne exceeds 3 or no exceeds 2, so nbasis may
            // be at most 5.
            for (std::size_t m = 0; m < layout.no && n > 0; ++m)
                table(n, layout.transverse(i, m)) =
                    shift.at(m + 1) * bessel.at(m + 1) / static_cast<double>(n);
        }
    }
    return table;
}

}  // namespace pellam
