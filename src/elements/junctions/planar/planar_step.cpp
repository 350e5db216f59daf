/*
 * Finds the chain matrix of a step in strip width. step_ms_network turns the offset into a
 * symmetry factor and picks one of two models, which share step_reactance. Stripline becomes a
 * series reactance between shifted reference planes. Microstrip and layered strips become
 * parallel-plate guides joined by a T of two series reactances and a shunt susceptance, which is
 * loaded with conductances for radiation if there is no cover. Stripline too wide for its
 * wavelength is rejected, while the other model reports it in the result.
 */
#include "elements/junctions/planar/planar_step.h"

#include "elements/core/errors.h"

#include <algorithm>
#include <cmath>

namespace pellam {

namespace {

/// 1 when the two strips are flush on one side, up to 2 when they are centred.
double symmetry_factor(const planar_step& step)
{
    // Tested first, because the marker value would fail the range check below.
    if (step.offset == centred_step)
        return 2;
    const double room = step.wide.section.width - step.narrow.section.width;
    require(step.offset >= 0 && step.offset - room <= 1e-9,
            "Asymmetrical step offset D out of range [0,Wwide-Wnarrow]");
    // The widths must differ, as room is the divisor. With widths of 3 and 1 mm, an offset of 0.5
    // mm gives 1 + 2 * 0.5 / 2 = 1.5, and 1 mm gives 2. The clamp at zero absorbs an offset that
    // the tolerance let past the end.
    return 1 + 2 * std::max(0.0, std::min(step.offset, room - step.offset)) / room;
}

/// Marcuvitz's change of height in a parallel-plate guide, over the wide guide's impedance. `alpha` is the
/// ratio of the widths, and `u` each width in half wavelengths with its square held above `least_u2`.
double step_reactance(double alpha, double u_wide, double u_narrow, double least_u2)
{
    // Large for a narrow guide: u = 0.6 gives t = 0.8 and 1.8 / 0.2 = 9. At u = 1 the ratio is 1,
    // and beyond that t turns negative and the ratio drops further. At u = 0 the divisor would be
    // zero, so least_u2, or the caller's own floor on u, has to prevent that.
    const auto evanescence = [least_u2](double u) {
        const double s = std::max(least_u2, u * u);
        const double t = s <= 1 ? std::sqrt(1 - s) : -std::sqrt(s - 1);
        return (1 + t) / (1 - t);
    };
    // alpha must stay below 1, where g and r have their poles. At 0.9995, g is already about 1000.
    const double g = 1 / (1 - square(alpha));
    const double r = (1 + alpha) / (1 - alpha);
    const double c = square(4 * alpha * g);
    const double a1 = std::pow(r, 2 * alpha) * evanescence(u_wide) - (3 * square(alpha) + 1) * g;
    const double a2 = std::pow(r, 2 / alpha) * evanescence(u_narrow) + (square(alpha) + 3) * g;
    const double e = 4 * square(alpha) * c / (3 * a1) + (5 * square(alpha) - 1) * g;
    return 2 * u_wide *
           (std::log(r) * (1 / alpha + alpha) / 2 - std::log(4 * alpha * g) +
            std::pow(r, -4 * alpha) * square(u_wide * e / 4) + 2 * (a1 + a2 + 2 * c) / (a1 * a2 - c * c));
}

double in_wavelengths(const planar_guide& guide, double f)
{
    return guide.width * guide.beta(f) / two_pi;
}

struct series_reactances {
    double wide;
    double narrow;
};

/// Shared between the two sides as their inductances per length are.
series_reactances waveguide_step_reactance(const planar_guide& wide, const planar_guide& narrow, double kappa,
                                           double f)
{
    // For a centred step kappa is 2, which halves both widths: the axis splits it into two flush
    // steps.
    const double x = wide.z0 * step_reactance(narrow.width / wide.width, 2 * in_wavelengths(wide, f) / kappa,
                                              2 * in_wavelengths(narrow, f) / kappa, 1e-6);
    // If the narrow guide has three times the inductance of the wide one, it takes three quarters
    // of x. The wide side gets the remainder, so the two add up to x.
    const double on_narrow_side = x * narrow.inductance() / (wide.inductance() + narrow.inductance());
    return {x - on_narrow_side, on_narrow_side};
}

/// The reactance between a length of the wide line and as much of the narrow one taken away.
chain_matrix stripline_step_equivalent_circuit(const Substrate& substrate, const planar_step& step,
                                               double kappa, double f)
{
    const double b = substrate.h();
    const double t = substrate.metal_thickness();
    reject_if(t >= 0.25 * b, conductor_too_thick);
    const double wavelength = c0 / (std::sqrt(substrate.er()) * f);
    const double wide = step.wide.section.width;
    const double narrow = step.narrow.section.width;
    reject_if(wide / wavelength > 1, "Ratio limit W/GUIDE WAVELENGTH >1.0");

    const double d_wide = b * substrate.aux_value_6(wide / b, t / b);
    const double d_narrow = b * substrate.aux_value_6(narrow / b, t / b);
    const double u_wide = std::max(0.0003, kappa * d_wide / (2 * wavelength));
    const double u_narrow = std::max(0.0003, kappa * d_narrow / (2 * wavelength));
    reject_if(u_wide > 1 || u_narrow > 1, "Effective STRIPLINE width > guide wavelength");

    const double z_wide = step.wide.line.second.z0;
    const double x = z_wide * step_reactance(d_narrow / d_wide, u_wide, u_narrow, 0);
    // The mean distance by which one edge of the effective width lies beyond its strip, as a
    // phase. If both effective widths are 1 mm larger than the strips, the shift is 2 / 4 = 0.5
    // mm.
    const double theta = two_pi / wavelength * (d_wide + d_narrow - wide - narrow) / 4;
    return (line_section(z_wide, {0, theta}) * chain_matrix::series({0, x}) *
            line_section(step.narrow.line.second.z0, {0, -theta}))
        .reversed();
}

/// |S11|^2 + |S12|^2 between those port impedances: 1 for a lossless two-port.
double step_loss_magnitude(const chain_matrix& m, double z1, double z2)
{
    // The input current for a unit current into z2, so that total is the source voltage behind z1.
    // The floor below keeps the divisions finite.
    const complex current = m.C * z2 + m.D;
    complex total = m.A * z2 + m.B + current * z1;
    constexpr double scattering_denominator_floor = 1e-25;
    if (std::abs(total) <= scattering_denominator_floor)
        total = scattering_denominator_floor;
    return std::norm(1.0 - 2 * z1 * current / total) +
           4 * std::abs(z1 * z2) * std::norm((m.A * m.D - m.B * m.C) / total);
}

/// The share of the incident power that the step radiates, after Lewin.
double radiated_share(const planar_guide& wide, const planar_guide& narrow, double er, double h, double f)
{
    // Must exceed 1, as q and p both diverge there.
    const double e = narrow.eeff;
    const double q = std::log((std::sqrt(e) + 1) / (std::sqrt(e) - 1)) / (4 * std::sqrt(e));
    const double p = 1 / (2 * (e - 1));
    const double form =
        2 * e / square(er) *
        ((square(er) - 4 * er + 2 * e + 1) * (p - q) + 1 + (square(er) - e * e) * (p + q) / e);
    // Without a change of impedance nothing is radiated. 75 against 25 ohms gives 0.5, which
    // enters the result as a quarter.
    const double reflection = (narrow.z0 - wide.z0) / (narrow.z0 + wide.z0);
    return two_pi * eta0 * square(h * f / c0) * form * square(reflection) / narrow.z0;
}

/// Loads both ports with the conductance that absorbs that share, found by bisection.
chain_matrix step_radiation_correction(const chain_matrix& lossless, double share, double z_narrow,
                                       double z_wide)
{
    constexpr double close_enough = 1e-6;
    const double target = step_loss_magnitude(lossless, z_narrow, z_wide) - share;
    const auto loaded = [&](double g) { return chain_matrix::shunt(g) * lossless * chain_matrix::shunt(g); };
    // Negative while g absorbs too little. For a share of 0.02 it is about -0.02 near g = 0 and
    // turns positive once more than that is absorbed.
    const auto excess = [&](double g) { return target - step_loss_magnitude(loaded(g), z_narrow, z_wide); };

    double low = 1e-9;
    double high = 1 / z_narrow;
    double excess_high = excess(high);
    if (std::abs(excess(low)) <= close_enough)
        return loaded(low);
    if (std::abs(excess_high - excess(low)) < close_enough)
        return loaded(high);

    // Starts at high in case that end already meets the tolerance. The loop tests excess_high, so
    // a midpoint that becomes low does not end the search, and g is the accepted point when the
    // tolerance is met.
    double g = high;
    for (int evaluations = 0; evaluations < 998 && !(std::abs(excess_high) <= close_enough); ++evaluations) {
        g = (low + high) / 2;
        if (const double e = excess(g); e * excess_high < 0) {
            low = g;
        } else {
            high = g;
            excess_high = e;
        }
    }
    return loaded(g);
}

planar_step_result waveguide_step(const Substrate& substrate, const planar_step& step, double kappa, double f)
{
    const planar_medium planar = planar_medium::of(substrate);
    const auto guide = [&](const junction_arm& arm) {
        return planar.kind == medium::microstrip ? microstrip_guide(arm, planar.h, f)
                                                 : layered_guide(arm, planar);
    };
    const planar_guide wide = guide(step.wide);
    const planar_guide narrow = guide(step.narrow);
    const series_reactances x = waveguide_step_reactance(wide, narrow, kappa, f);

    // The uncovered part of the wide strip's end has that part of an open end's capacitance.
    const double er = planar.er <= 1 ? 1.01 : planar.er;
    const double uncovered = 1 - step.narrow.section.width / step.wide.section.width;
    const double extension = substrate.unit_factor(step.wide.section.width, planar.h, er, wide.eeff);
    const double b = 2 * extension * two_pi * f * wide.eeff * uncovered /
                     (kappa * wide.z0 * c0 * std::max(1.0, std::sqrt(er - 1)));

    chain_matrix chain =
        step.narrow_first ? tee_section(x.narrow, b, x.wide) : tee_section(x.wide, b, x.narrow);
    if (planar.hu == 0)
        chain = step_radiation_correction(chain, radiated_share(wide, narrow, er, planar.h, f), narrow.z0,
                                          wide.z0);
    return {chain, in_wavelengths(wide, f) > 1 || in_wavelengths(narrow, f) > 1};
}

}  // namespace

planar_step_result step_ms_network(const Substrate& substrate, const planar_step& step, double f)
{
    // This also keeps the stripline wavelength, which divides by f, finite.
    f = std::max(f, 1e6);
    const double kappa = symmetry_factor(step);
    const medium kind = substrate.medium();
    if (kind == medium::stripline) {
        const chain_matrix chain = stripline_step_equivalent_circuit(substrate, step, kappa, f);
        return {step.narrow_first ? chain.reversed() : chain, false};
    }
    require(kind == medium::microstrip || kind == medium::layered, planar_media_only);
    return waveguide_step(substrate, step, kappa, f);
}

}  // namespace pellam
