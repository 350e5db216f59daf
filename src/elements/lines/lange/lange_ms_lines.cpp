/*
 * Reduces the coupled fingers to one even-mode and one odd-mode line, first static, then at a
 * given frequency. At that frequency the impedances start from the static ones of the real
 * fingers, while the permittivities come from a pair of thin strips of the same width and spacing.
 * Two fingers take their impedances from the dispersion model of that pair, more fingers from a
 * parallel-plate model. Nothing is stored between calls; the surface resistance is read from the
 * substrate, which must already be at that frequency.
 */
#include "elements/lines/lange/lange_ms_lines.h"

#include "elements/core/errors.h"
#include "elements/lines/lange/coupled_dispersion.h"

#include <algorithm>
#include <cmath>

namespace pellam {

namespace {

mode_pair operator+(mode_pair a, mode_pair b)
{
    return {a.even + b.even, a.odd + b.odd};
}

mode_pair operator*(double factor, mode_pair a)
{
    return {factor * a.even, factor * a.odd};
}

strip_pair without_thickness(strip_pair pair)
{
    pair.tn = 0;
    return pair;
}

even_odd_lines open_statics(const Substrate& substrate, const strip_pair& pair)
{
    return lange_ms_coupled_static_impedances(substrate, pair, lange_ms_coupled_statics(substrate, pair));
}

mode_pair lange_ms_dielectric_loss(const Substrate& substrate, mode_pair eeff, double f)
{
    const double er = substrate.er();
    // Written as a negation so that a NaN also ends here. The bound on er keeps er - 1 away from
    // zero, and a permittivity of 1 or less in one mode drops the loss of both.
    if (!(er > 1.005 && f > 1e-6 && eeff.even > 1 && eeff.odd > 1))
        return {};
    const double q = f * pi * er * substrate.tand() / ((er - 1) * lange_ms_c);
    return q * mode_pair{(eeff.even - 1) / std::sqrt(eeff.even), (eeff.odd - 1) / std::sqrt(eeff.odd)};
}

constexpr double inches_per_metre = 39.37008;

/// How much wider a finger seems for its thickness, in metres.
double thickness_allowance(const Substrate& substrate, microstrip_fingers fingers)
{
    const double t = substrate.metal_thickness();
    const double h = substrate.h();
    // Up to a microinch, about 25.4 nm, the metal counts as having no thickness. A t of 0 would
    // otherwise be a divisor in the formulas below.
    if (t * inches_per_metre <= 1e-6)
        return 0;
    const double er = substrate.er() <= 1 ? 1.01 : substrate.er();
    const double corners =
        std::pow(1 / (4 * pi * (fingers.width / t + 1.1)), 6 / (t / h + 3)) + square(t / (4 * h + t));
    const double in_air = t / (pi * h) * std::log(std::numbers::e / std::sqrt(corners));
    const double alone = 0.5 * (1 + 1 / std::cosh(std::sqrt(er - 1))) * in_air;
    const double dt = 2 * t / ((er + 1) * std::max(fingers.spacing, 1e-6 / inches_per_metre));
    // The neighbouring finger takes away up to half of what a lone one gains. With a wide gap dt
    // is small, the exponential vanishes and the full allowance stands; with a narrow gap nearly
    // half of it goes.
    return (1 - 0.5 * std::exp(-0.69 * alone / dt)) * alone * h;
}

/// The impedance at f of one mode, as that of a parallel-plate guide whose width shrinks to the finger's.
double lange_ms_width_dispersion(const Substrate& substrate, microstrip_fingers fingers,
                                 quasi_static_line statics, double eeff, double strength, double f)
{
    const double plates = substrate.h() * 120 * pi;
    const double allowance = thickness_allowance(substrate, fingers);
    // Inverts the formula of the return statement to get a width from the static impedance. The
    // allowance added here is subtracted again below, so at f = 0, with the static permittivity,
    // the result is statics.z0 again.
    const double static_width = plates / (std::sqrt(statics.eeff) * statics.z0) + allowance;
    const double cut_off = 5.901427165354331e9 / (std::sqrt(statics.eeff) * static_width * inches_per_metre);
    const double k = strength * std::sqrt(std::max(statics.eeff - 1, 0.0) * fingers.width /
                                          (statics.eeff * substrate.h()));
    // Only the excess over the finger's width shrinks. With a static width of 300 um, a finger of
    // 100 um, k = 1 and f at the cut-off, 200 / 2 + 100 = 200 um remain before the allowance comes
    // off.
    const double width =
        (static_width - fingers.width) / (1 + k * square(f / cut_off)) + fingers.width - allowance;
    return plates / (std::sqrt(eeff) * width);
}

}  // namespace

even_odd_lines lange_ms_even_odd(const Substrate& substrate, microstrip_fingers fingers)
{
    require(fingers.count >= 2 && fingers.count <= 8,
            "Encountered number of fingers out of model range [2,8]");
    require(fingers.count % 2 == 0, "N must be an even number");
    // Ten subdivisions are above the 6 from which the result is extrapolated to the limit of many.
    return lange_ms_strip_capacitances(substrate, fingers, 10);
}

even_odd_lines lange_ms_line_driver(const Substrate& substrate, microstrip_fingers fingers,
                                    const even_odd_lines& statics, double f)
{
    // The permittivities are those of two thin strips in the open, whatever the fingers and the cover.
    const double h = substrate.h();
    const strip_pair pair{fingers.width / h, fingers.spacing / h, open_cover, substrate.metal_thickness() / h,
                          substrate.er()};
    even_odd_lines two_strips =
        lange_ms_covered_lines(substrate, without_thickness(pair), line_detail::permittivities);
    two_strips.z0 = statics.z0;

    const bool just_two = fingers.count == 2;
    // For more than two fingers this stops at the permittivities and passes the static impedances
    // through, since the width model below replaces them.
    even_odd_lines lines = lange_ms_dispersive_lines(
        substrate, pair, two_strips, just_two ? line_detail::impedances : line_detail::permittivities, f);
    if (!just_two) {
        const auto z0 = [&](double mode_pair::*mode, double strength) {
            return lange_ms_width_dispersion(substrate, fingers, {statics.eeff.*mode, statics.z0.*mode},
                                             lines.eeff.*mode, strength, f);
        };
        lines.z0 = {z0(&mode_pair::even, 5.8), z0(&mode_pair::odd, 0.15)};
    }
    if (pair.tn > 0)
        lines.attenuation =
            substrate.surface_resistance() * lange_ms_conductor_loss_factors(substrate, pair, statics.z0) +
            lange_ms_dielectric_loss(substrate, lines.eeff, f);
    return lines;
}

even_odd_lines lange_ms_covered_lines(const Substrate& substrate, const strip_pair& pair, line_detail detail)
{
    reject_if(substrate.h() <= 0, "Encountered zero substrate height ");
    even_odd_lines lines;
    // A huh of exactly 2 still counts as a close cover. That branch does the same work at every
    // level of detail; only the open one can leave the impedances out.
    if (pair.huh <= 2)
        lines = lange_ms_close_cover_statics(substrate, pair);
    else if (detail == line_detail::permittivities)
        lines.eeff = lange_ms_coupled_statics(substrate, pair).eeff;
    else
        lines = open_statics(substrate, pair);

    if (const double rs = substrate.surface_resistance(); detail == line_detail::losses && rs > 0)
        lines.attenuation = rs * lange_ms_conductor_loss_factors(substrate, pair, lines.z0);
    return lines;
}

even_odd_lines lange_ms_dispersive_lines(const Substrate& substrate, const strip_pair& pair,
                                         const even_odd_lines& statics, line_detail detail, double f)
{
    reject_if(substrate.h() <= 0, "Substarte height less than or equal to zero");
    even_odd_lines lines = statics;
    // With er at 1 or below these values stand, so the lines have no dispersion in their
    // permittivities.
    mode_pair thin_at_f = lines.eeff = {1, 1};
    if (const double er = pair.er; er > 1) {
        // Each permittivity closes the same share of its distance to er as that of thin strips does.
        const mode_pair thin = lange_ms_coupled_statics(substrate, without_thickness(pair)).eeff;
        thin_at_f = lange_ms_eeff_dispersion(pair, substrate.h(), thin, f);
        // With er = 10, thin strips going from 6 to 7 keep 3/4 of their distance to er. A static
        // 5.6 then becomes 10 - 4.4 * 0.75 = 6.7.
        lines.eeff = {er - (er - statics.eeff.even) * (er - thin_at_f.even) / (er - thin.even),
                      er - (er - statics.eeff.odd) * (er - thin_at_f.odd) / (er - thin.odd)};
    }
    if (detail >= line_detail::impedances) {
        const microstrip_statics single =
            substrate.microstrip_quasi_static({pair.u, pair.huh, pair.er, pair.tn});
        strip_pair widened = pair;
        widened.u += single.width_correction;
        lines.z0 = lange_ms_z0_dispersion(substrate, widened, single, statics, thin_at_f.odd, f);
    }
    // `lines` began as a copy of the statics, so this adds to any metal loss already in them.
    if (detail == line_detail::losses)
        lines.attenuation = lines.attenuation + lange_ms_dielectric_loss(substrate, lines.eeff, f);
    return lines;
}

mode_pair lange_ms_conductor_loss_factors(const Substrate& substrate, const strip_pair& pair, mode_pair z0)
{
    const auto [u, g, huh, tn, er] = pair;
    if (tn <= 0)
        return {};
    const double d = 0.1 * substrate.skin_depth();
    reject_if(substrate.h() <= 0, "Encountered substrate height equal to zero");
    reject_if(d <= 0, "Encountered metallization code with zero thickness value");

    const double dn = d / substrate.h();
    const double q = 1 - dn;
    // Both impedances are taken in air, where they follow the inductance alone, which the
    // dielectric does not change.
    const mode_pair drawn = open_statics(substrate, {u, g, huh, tn, 1}).z0;
    // The metal surfaces advance by d in total across each dimension, and the height shrinks by d
    // too, hence the division by q. For u = 0.5 and dn = 0.01 the new ratio is 0.51 / 0.99, about
    // 0.515. The fall in impedance per metre of d gives the loss.
    const mode_pair grown =
        open_statics(substrate, {(u + dn) / q, (g - dn) / q, (huh - dn) / q, (tn + dn) / q, 1}).z0;
    return {std::max((drawn.even - grown.even) / (d * z0.even * eta0), 0.0),
            std::max((drawn.odd - grown.odd) / (d * z0.odd * eta0), 0.0)};
}

}  // namespace pellam
