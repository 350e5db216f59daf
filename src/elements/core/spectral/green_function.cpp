/*
 * Computes the Green's function of one spectral term for strips or slots with two layers on either
 * side. sda_layer_function() first reduces each layer to gamma tanh(gamma h) and tanh(gamma h) /
 * gamma. sda_green_term() then combines the two layers of each side into TM and TE admittances and
 * joins the sides: strips need the reciprocal of the summed admittances, slots the sum itself. A
 * common scale and 1 / (alpha^2 + beta^2) multiply both parts.
 */
#include "elements/core/spectral/green_function.h"

#include "elements/core/constants.h"

#include <algorithm>
#include <cmath>

namespace pellam {

namespace {

// Results depend on these digits.
constexpr double sda_eps0 = 8.8541853e-12;
constexpr double sda_mu0 = 1.256637062e-6;

// For negative gamma2, tanh(i g h) = i tan(g h) leaves both results real: -g tan(g h) and tan(g h)
// / g. As gamma goes to 0 they tend to 0 and h, which the first return gives without dividing by
// gamma.
layer_term across_layer(double gamma2, double h)
{
    const double gamma = std::sqrt(std::abs(gamma2));
    if (gamma <= 1e-20)
        return {gamma2, 0, h};
    if (gamma2 < 0) {
        const double t = std::tan(gamma * h);
        return {gamma2, -gamma * t, t / gamma};
    }
    const double t = gamma * h > 20 ? 1 : std::tanh(gamma * h);
    return {gamma2, gamma * t, t / gamma};
}

/// Kept as a fraction, since either part may pass through zero.
struct fraction {
    double numerator;
    double denominator;

    /// 1 / (this + other)
    double in_parallel(fraction other) const
    {
        // Multiplied out, so that one zero denominator, as when no layer separates the strips from
        // a wall, yields 0 instead of a division by zero. 2/1 and 3/1 give 1/5.
        return denominator * other.denominator /
               (numerator * other.denominator + other.numerator * denominator);
    }
};

/// What the strips see on one side, in units of omega eps0 (TM) and of 1 / (omega mu0) (TE).
struct side_admittances {
    fraction tm;
    fraction te;
};

side_admittances look_into(stack_side side, const layer_stack& layers, const spectral_term& term)
{
    // An absent layer has both hyperbolic terms at 0, and its eps cancels from the quotients:
    // without an outer layer, tm comes to eps_inner / inner.gamma_tanh.
    const layer_term& inner = term.layers[side.inner];
    const layer_term& outer = term.layers[side.outer];
    const double eps_inner = layers[side.inner].eps;
    const double eps_outer = layers[side.outer].eps;
    return {{(outer.gamma_tanh * eps_inner * inner.tanh_over_gamma + eps_outer) * eps_inner,
             inner.gamma_tanh * eps_outer + outer.gamma_tanh * eps_inner},
            {outer.tanh_over_gamma * inner.gamma_tanh + 1, outer.tanh_over_gamma + inner.tanh_over_gamma}};
}

double floored_quotient(fraction y)
{
    return y.numerator / (std::abs(y.denominator) >= 1e-30 ? y.denominator
                          : y.denominator < 0              ? -1e-30
                                                           : 1e-30);
}

/// A factor on the whole Galerkin matrix. It moves no root, and keeps the determinant within range.
double matrix_scale(const shielded_strips& structure, double ghz)
{
    const auto n = static_cast<double>(structure.strips.size());
    const std::size_t nbasis = structure.nbasis;
    const double root = std::sqrt(ghz);
    if (structure.formulation == formulation_kind::admittance)
        return nbasis == 2 || nbasis == 3 ? 2 / (n * root) : 1 / root;
    if (nbasis == 1)
        return ghz <= 1 ? n * 100 / ghz : 1 / root;
    if (ghz <= 0.001)
        return (nbasis <= 3 ? 0.35 : 0.5) / (n * root);
    if (ghz <= 1)
        return (nbasis <= 3 ? 4 : 6) / (n * root);
    return (nbasis <= 3 ? 0.85 : 2) / root;
}

}  // namespace

// ghz is initialised first, as the other members are computed from it, and its floor keeps later
// divisions by them finite.
sda_frequency::sda_frequency(double hertz)
    : ghz(std::max(hertz * 1e-9, 1e-4)), k0(sda_wavenumber(ghz)), omega_eps0(two_pi * 1e9 * ghz * sda_eps0),
      omega_mu0(two_pi * 1e9 * ghz * sda_mu0)
{}

double spectral_alpha(const shielded_strips& structure, std::size_t n)
{
    const double offset = structure.walls == wall_kind::electric ? 0 : 0.5;
    return pi / structure.box_width * (static_cast<double>(n) + offset);
}

double spectral_share(const shielded_strips& structure, std::size_t n)
{
    return n == 0 && structure.walls == wall_kind::electric ? 0.5 : 1;
}

spectral_term sda_layer_function(const shielded_strips& structure, const sda_frequency& f, double beta2,
                                 std::size_t n)
{
    const double alpha = spectral_alpha(structure, n);
    spectral_term term{alpha, alpha * alpha + beta2, {}};
    // For a trial permittivity x, gamma^2 is alpha^2 + k0^2 (x - eps). With alpha = 0, k0 = 100, x
    // = 2 and eps = 4 it is -20000, and the layer takes the tan form.
    for (std::size_t k = 0; k < term.layers.size(); ++k)
        if (const dielectric_layer& layer = structure.layers[k]; layer.present())
            term.layers[k] = across_layer(term.s - square(f.k0) * layer.eps, layer.h);
    return term;
}

green_term sda_green_term(const shielded_strips& structure, const sda_frequency& f, const spectral_term& term)
{
    const side_admittances down = look_into(below_strips, structure.layers, term);
    const side_admittances up = look_into(above_strips, structure.layers, term);
    const double weight = matrix_scale(structure, f.ghz) / term.s;

    if (structure.formulation == formulation_kind::impedance) {
        const double tm = -weight * down.tm.in_parallel(up.tm) / f.omega_eps0;
        const double te = weight * down.te.in_parallel(up.te) * f.omega_mu0;
        return {tm, te, tm - te};
    }
    const double tm = weight * (floored_quotient(down.tm) + floored_quotient(up.tm)) * f.omega_eps0;
    const double te = -weight * (floored_quotient(down.te) + floored_quotient(up.te)) / f.omega_mu0;
    // For slots the TE value goes with along and the TM value with across, the reverse of strips;
    // coupling is TM less TE in both.
    return {te, tm, tm - te};
}

}  // namespace pellam
