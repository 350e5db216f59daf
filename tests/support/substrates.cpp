/*
 * Works out line parameters from closed formulas, or from a small table, and writes them into a
 * pair of blocks. Each line routine finds a static effective permittivity and impedance, plus
 * values at frequency where they differ, and passes both to `fill`, which adds loss. For
 * microstrip, the width is corrected for metal thickness first, then the static line is found, and
 * dispersion is applied last.
 */
#include "support/substrates.h"

#include "elements/core/elliptic.h"
#include "elements/core/gcpw_formulas.h"

#include <map>

namespace pellam {

namespace {

double air_impedance(double u)
{
    const double f = 6 + (two_pi - 6) * std::exp(-std::pow(30.666 / u, 0.7528));
    return eta0 / two_pi * std::log(f / u + std::sqrt(1 + square(2 / u)));
}

// Tends to (er + 1) / 2 for a very narrow strip and to er for a very wide one; er = 1 gives
// exactly 1.
double thin_eeff(double u, double er)
{
    const double a = 1 + std::log((std::pow(u, 4) + square(u / 52)) / (std::pow(u, 4) + 0.432)) / 49 +
                     std::log(1 + cube(u / 18.1)) / 18.7;
    const double b = 0.564 * std::pow((er - 0.9) / (er + 3), 0.053);
    return (er + 1) / 2 + (er - 1) / 2 * std::pow(1 + 10 / u, -a * b);
}

}  // namespace

void plain_substrate::fill(loss_mode mode, double width, quasi_static_line statics, quasi_static_line at_f,
                           line_blocks& blocks) const
{
    blocks.first = {statics};
    // In quasi-static mode `at_f` is ignored and the second block carries no attenuation.
    if (mode == loss_mode::quasi_static)
        blocks.second = {statics};
    else
        blocks.second = {at_f, surface_resistance() / (2 * width * at_f.z0),
                         dielectric_attenuation(er(), at_f.eeff, tand(), frequency())};
    // Must follow the assignments above, which replace the whole block. L and C stay static in
    // both modes.
    blocks.second.constants = {.L = statics.inductance(), .C = statics.capacitance(), .weight = 1};
}

void microstrip_substrate::microstrip_line(loss_mode mode, double width, line_blocks& blocks) const
{
    const microstrip strip{width, er(), h(), hu(), metal_thickness()};
    // At zero frequency the dispersion term vanishes, so the same analysis yields the static line.
    fill(mode, width, microstrip_analysis(0, strip), microstrip_analysis(frequency(), strip), blocks);
}

microstrip_statics microstrip_substrate::microstrip_quasi_static(const normalised_microstrip& strip) const
{
    const auto [in_air, on_dielectric] = strip_width_correction(strip.u, strip.er, strip.tn);
    const double eeff = thin_eeff(strip.u + on_dielectric, strip.er);
    const double z = air_impedance(strip.u + on_dielectric);
    // For er above 1 the correction in air is the larger one, so thickness lowers the effective
    // permittivity.
    return {{eeff * square(air_impedance(strip.u + in_air) / z), z / std::sqrt(eeff)}, on_dielectric};
}

width_corrections microstrip_substrate::strip_width_correction(double u, double er, double tn) const
{
    // Zero thickness would divide by zero below.
    if (tn <= 0)
        return {};
    const double in_air =
        tn / pi * std::log(1 + 4 * std::numbers::e * square(std::tanh(std::sqrt(6.517 * u))) / tn);
    return {in_air, in_air * (1 + 1 / std::cosh(std::sqrt(er - 1))) / 2};
}

double microstrip_substrate::microstrip_dispersion(double f, double u, double eeff) const
{
    const double z0 = air_impedance(u) / std::sqrt(eeff);
    // Equals `eeff` at f = 0 and climbs towards er() as f grows.
    return er() - (er() - eeff) / (1 + (0.6 + 0.009 * z0) * square(2 * mu0 * h() * f / z0));
}

double microstrip_substrate::aux_routine_19(double /*f*/, double /*u*/, quasi_static_line statics,
                                            double eeff_f) const
{
    return statics.z0 * std::sqrt(statics.eeff / eeff_f);
}

quasi_static_line microstrip_substrate::microstrip_analysis(double f, const microstrip& strip) const
{
    const double u = strip.width / strip.h;
    const microstrip_statics statics = microstrip_quasi_static({u, 40, strip.er, strip.t / strip.h});
    const double eeff = microstrip_dispersion(f, u + statics.width_correction, statics.eeff);
    return {eeff, aux_routine_19(f, u, statics, eeff)};
}

taper_section_line microstrip_substrate::aux_routine_23(strip section, double f) const
{
    // Zero thickness here leaves the width uncorrected, whatever metal the substrate has.
    const microstrip strip{section.width, er(), h(), hu(), 0};
    const quasi_static_line statics = microstrip_analysis(0, strip);
    return {statics, microstrip_analysis(f, strip).eeff / statics.eeff};
}

void tabulated_microstrip::microstrip_line(loss_mode mode, double width, line_blocks& blocks) const
{
    // Keys are widths in metres, matched exactly: any other width makes `at` throw. Each pair
    // holds the static line, then the one at frequency.
    static const std::map<double, std::pair<quasi_static_line, quasi_static_line>> lines{
        {0.3e-3, {{6.26, 68.0}, {6.48, 69.6}}},
        {0.6e-3, {{6.55, 50.7}, {6.85, 52.2}}},
        {1.0e-3, {{6.86, 38.7}, {7.23, 40.1}}},
        {1.5e-3, {{7.16, 30.2}, {7.60, 31.4}}}};
    fill(mode, width, lines.at(width).first, lines.at(width).second, blocks);
}

void stripline_substrate::stripline_line(loss_mode mode, double width, line_blocks& blocks) const
{
    const double t = metal_thickness();
    const line_constants constants = line_z0_to_lc({width, er(), h() / 2 - t, 0, t}, {}, tand());
    // The dielectric fills the whole cross-section, so the effective permittivity is er() itself,
    // without dispersion.
    const quasi_static_line line{er(), std::sqrt(constants.L / constants.C)};
    fill(mode, width, line, line, blocks);
}

void cpw_substrate::cpw_line(loss_mode mode, strip line, line_blocks& blocks) const
{
    const double in_air = kk_ratio(line.width / line.outer_width());
    const double in_slab =
        kk_ratio(std::sinh(pi * line.width / (4 * h())) / std::sinh(pi * line.outer_width() / (4 * h())));
    // On a very thick slab both ratios agree and this becomes (er + 1) / 2, for example 5.4 for er
    // = 9.8.
    const double eeff = 1 + (er() - 1) / 2 * in_air / in_slab;
    const quasi_static_line statics{eeff, 30 * pi * in_air / std::sqrt(eeff)};
    fill(mode, line.width, statics, statics, blocks);
}

}  // namespace pellam
