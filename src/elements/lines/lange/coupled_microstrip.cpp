/*
 * Computes the static permittivities and impedances of the even and odd modes of two coupled
 * strips. lange_ms_coupled_statics runs first, because the impedances need both its permittivities
 * and its thickness effect. Open geometries use fitted curves that start from a single strip and
 * add the neighbour; a cover then scales the filling and lowers the impedance in air. A cover as
 * near as the ground is solved by conformal mapping instead.
 */
#include "elements/lines/lange/coupled_microstrip.h"

#include "elements/core/errors.h"

#include <algorithm>
#include <cmath>

namespace pellam {

namespace {

using std::exp;
using std::log;
using std::pow;
using std::sqrt;
using std::tanh;

// The limits that are tested are wider than those that the messages name.
bool outside_full_range(double ratio)
{
    return ratio < 0.01 || ratio > 100.0;
}

void require_reduced_range(const strip_pair& pair, const char* bad_width, const char* bad_spacing)
{
    // The limits themselves are allowed. The cover fits are used only within them.
    reject_if(pair.u < 0.02 || pair.u > 8.0, bad_width);
    reject_if(pair.g < 0.02 || pair.g > 3.6, bad_spacing);
}

/// Of thin strips without a cover, on a scale where the effective permittivity is (er + 1 + q (er - 1)) / 2.
mode_pair filling_factors(const strip_pair& pair, double single_eeff)
{
    const auto [u, spacing, huh, tn, er] = pair;
    // Spacings from 74 to 100 heights pass the range test and are all treated as 74.
    const double g = std::min(spacing, 74.0);

    // The width of the single strip that the even mode resembles: 2u when the strips touch, close
    // to u when they are far apart. With u = 1 and g = 1 it is 21/11 + 0.368, about 2.28.
    const double v = u * (g * g + 20) / (g * g + 10) + g * exp(-g);
    // 2704 is 52 squared and 5929.741 is 18.1 cubed.
    const double ae =
        1 + log((pow(v, 4) + v * v / 2704) / (pow(v, 4) + 0.432)) / 49 + log(1 + cube(v) / 5929.741) / 18.7;
    const double be = 0.564 * pow((er - 0.9) / (er + 3), 0.053);

    const double bo = 0.747 * er / (er + 0.15);
    const double ao = 0.7287 * (single_eeff - (er + 1) / 2) * (1 - exp(-0.179 * u));
    const double co = bo - (bo - 0.207) * exp(-0.414 * u);
    const double closeness = exp(std::max(-co * pow(g, 0.593 + 0.694 * exp(-0.562 * u)), -74.0));
    // Closeness runs from 1 for touching strips to nearly 0 for distant ones, where the single
    // strip's value is left.
    const double odd_eeff = closeness * ((er + 1) / 2 + ao - single_eeff) + single_eeff;

    // Turns the odd permittivity back into q: er = 10 and 6.4 give (12.8 - 11) / 9 = 0.2. At er =
    // 1 this would divide by zero, and the value put in its place does not matter, as the caller
    // multiplies it by er - 1.
    return {pow(1 + 10 / v, -ae * be), er > 1 ? (2 * odd_eeff - er - 1) / (er - 1) : single_eeff};
}

mode_pair cover_factors(double huh)
{
    if (huh >= open_cover)
        return {1, 1};
    // At huh = 1 the even argument is zero, which leaves the even permittivity at (er + 1) / 2.
    return {tanh(0.10734 * huh + 1.6261 - 1.73344 / sqrt(huh)),
            tanh((0.31056 * huh - 1.67948) * huh + 2.96483 - 9.57544 / (huh + 7))};
}

/// The spacing that is left between two strips that seem `du` wider.
double narrowed_spacing(double g, double du)
{
    // With g = 0.1 and du = 0.02 this is 0.08. With g = 0.01 the plain difference would be
    // negative, so the first branch gives 0.0269 exp(-2), about 0.0036.
    return du / g > 0.99 ? 0.0269 * exp(-std::min(4.5, du / g)) : std::clamp(g, 0.01, 10.0) - du;
}

double tenth_power_knee(double g, double knee)
{
    // Follows 10 log(g) well below the knee and settles at 10 log(knee) well above it.
    return log(pow(std::min(g, 100.0), 10) / (1 + pow(std::min(g / knee, 100.0), 10)));
}

/// How the neighbouring strip changes the admittance in air: Kirschning and Jansen's Q4 and Q10.
mode_pair neighbour_terms(const strip_pair& pair, mode_pair du)
{
    const double ue = pair.u + du.even;
    const double ge = narrowed_spacing(pair.g, du.even);
    const double Q1 = 0.8695 * pow(ue, 0.194);
    const double Q2 = 1 + 0.7519 * ge + 0.189 * pow(ge, 2.31);
    const double Q3 = 0.1975 + pow(16.6 + pow(8.4 / ge, 6), -0.387) + tenth_power_knee(ge, 3.4) / 241;
    const double e = exp(-std::min(ge, 74.0));
    const double Q4 = 2 * Q1 / (Q2 * ((2 - e) / pow(ue, Q3) + e * pow(ue, Q3)));

    const double uo = pair.u + du.odd;
    const double go = std::max(narrowed_spacing(pair.g, du.odd), 0.001);
    const double Q5 = 1.794 + 1.14 * log(1 + 0.638 / (go + 0.517 * pow(go, 2.43)));
    const double Q6 = 0.2305 + tenth_power_knee(go, 5.8) / 281.3 + log(1 + 0.598 * pow(go, 1.154)) / 5.1;
    const double Q7 = (10 + 190 * go * go) / (1 + 82.4 * cube(go));
    const double Q8 = exp(-std::min(6.5 + 0.95 * log(go) + pow(go / 0.15, 5), 20.0));
    const double Q9 = log(Q7) * (Q8 + 1 / 16.5);
    // Q2 is built from the even spacing ge, so the odd term depends on both width corrections.
    return {Q4, Q4 - Q5 / Q2 * exp(std::min(log(uo) * Q6 / pow(uo, Q9), 20.0))};
}

quasi_static_line close_cover_mode(double k_below, double k_above, double er)
{
    const double below = lange_ms_elliptic_ratio(k_below);
    const double above = lange_ms_elliptic_ratio(k_above);
    const double in_air = below + above;
    const double filled = er * below + above;
    reject_if(in_air <= 0 || filled <= 0, "parameter out of range");
    // With equal parts below and above and er = 9, the permittivity is (9 + 1) / 2 = 5.
    return {filled / in_air, 1 / (sqrt(filled * in_air) * 0.005308837458504169)};
}

}  // namespace

thickness_effect lange_ms_thickness_correction(const strip_pair& pair, double du)
{
    // Without thickness dt would be zero, and the quotient du / dt below would fail.
    if (!(pair.tn > 1e-8))
        return {};
    const double dt = 2 * pair.tn / ((pair.er + 1) * std::max(pair.g, 1e-6));
    // The correction lies between half of du and du. With du = dt = 0.004 the even mode widens by
    // about 0.003 and the odd by 0.007.
    const double even = (1 - 0.5 * exp(std::max(-0.69 * du / dt, -20.0))) * du;
    return {{even, even + std::min(dt, 0.005)}, 2 * log(2.0) * pair.tn / (pi * sqrt(pair.u))};
}

coupled_statics lange_ms_coupled_statics(const Substrate& substrate, const strip_pair& pair)
{
    const auto [u, g, huh, tn, er] = pair;
    reject_if(er > 128, "Er greater than 128");
    if (huh < open_cover)
        require_reduced_range(pair, "WH OUT OF REDUCED RANGE (0.2 < WH < 4.0) FOR HUH < 40",
                              "SH OUT OF REDUCED RANGE (0.1 < SH < 3.6) FOR HUH < 40");
    reject_if(outside_full_range(u), "WH OUT OF RANGE (<0.1 OR >10.0) FOR HUH > 40");
    reject_if(outside_full_range(g), "SH OUT OF RANGE (<0.05 OR >10.0) FOR HUH > 40");

    const thickness_effect thickness =
        lange_ms_thickness_correction(pair, substrate.strip_width_correction(u, er, tn).on_dielectric);
    if (huh <= 1)
        return {lange_ms_close_cover_statics(substrate, pair).eeff, thickness};

    // The single strip is taken thin and uncovered, since thickness and cover are applied in the
    // step below and would otherwise count twice.
    const mode_pair q = filling_factors(pair, substrate.aux_routine_50({u, open_cover, er, 0}).eeff);
    const mode_pair cover = cover_factors(huh);
    const auto eeff = [&](double filling, double covered) {
        return ((filling - thickness.filling) * covered * (pair.er - 1) + pair.er + 1) / 2;
    };
    return {{eeff(q.even, cover.even), eeff(q.odd, cover.odd)}, thickness};
}

even_odd_lines lange_ms_coupled_static_impedances(const Substrate& substrate, const strip_pair& pair,
                                                  const coupled_statics& statics)
{
    const auto [u, g, huh, tn, er] = pair;
    reject_if(er > 128, "Er is greater than 128");
    reject_if(outside_full_range(u), "WH OUT OF RANGE (<0.1 OR >10.0)");
    reject_if(outside_full_range(g), "SH OUT OF RANGE (<0.05 OR >10.0)");
    reject_if(huh < 1, "Input data ratio HU/H below model limit [1.0]");
    if (huh < open_cover)
        require_reduced_range(pair, "WH OUT OF REDUCED RANGE FOR HUH < 40",
                              "SH OUT OF REDUCED RANGE FOR HUH < 40");
    // The mapping supplies its own permittivities here, so those in `statics` go unused.
    if (huh == 1)
        return lange_ms_close_cover_statics(substrate, pair);

    // The impedance is that of the thick strip, the permittivity that of a thin one. A cover at 50
    // heights lies above open_cover.
    const double single_in_air = substrate.microstrip_quasi_static({u, 50, er, tn}).z0 *
                                 sqrt(substrate.microstrip_quasi_static({u, 50, er, 0}).eeff);
    const mode_pair neighbour = neighbour_terms(pair, statics.thickness.width);
    const mode_pair cover = lange_ms_cover_correction(pair);
    // The neighbour's term is subtracted from the admittance, so a positive one raises the
    // impedance. The cover's share is in air and has to come off before the division by the root
    // of the permittivity.
    const auto z0 = [&](double mode_pair::*mode) {
        return (single_in_air / (1 - single_in_air * neighbour.*mode / eta0) - cover.*mode) /
               sqrt(statics.eeff.*mode);
    };
    return {statics.eeff, {z0(&mode_pair::even), z0(&mode_pair::odd)}};
}

even_odd_lines lange_ms_close_cover_statics(const Substrate& substrate, const strip_pair& pair)
{
    const auto [u, g, huh, tn, er] = pair;
    // Beyond ten heights the strips are treated as uncoupled, and both modes equal one covered
    // strip.
    if (g > 10) {
        const auto [eeff, z0] = substrate.aux_routine_51({u, huh, er, 0});
        return {{eeff, eeff}, {z0, z0}};
    }
    const double t1 = tanh(pi / 4 * u);
    const double t2 = tanh(pi / 4 * (u + g));
    const double t3 = tanh(pi / 4 * u / huh);
    const double t4 = tanh(pi / 4 * (g / huh + u / huh));
    const quasi_static_line even = close_cover_mode(t1 * t2, t3 * t4, er);
    // Since t1 is below t2 for any positive spacing, the modulus stays below 1; at g = 0 it would
    // be 1 and be refused.
    const quasi_static_line odd = close_cover_mode(t1 / t2, t3 / t4, er);
    return {{even.eeff, odd.eeff}, {even.z0, odd.z0}};
}

mode_pair lange_ms_cover_correction(const strip_pair& pair)
{
    const auto [u, g, huh, tn, er] = pair;
    if (huh >= open_cover)
        return {};
    const double H = huh + 1;
    const double x =
        (6.63866 / pow(H, 1.860926) - 2.291123 * u / pow(H, 1.9005)) * u - 4.351208 / pow(H, 1.84172);
    // atanh below is finite only between -1 and 1.
    reject_if(std::abs(x) >= 1, "PARAMETER OUT OF RANGE");

    // The first sine reaches zero near g = 4.47, where its reciprocal has no bound; the limit of
    // 3.6 tested before the call from the impedances stays clear of that.
    const double even_shape = 1 / (1.338 * std::sin(pi / 2 * pow(10, (g - 1.547675) / 9.705))) +
                              0.725 * sqrt(H) * std::sin(pi / 2 * pow(10, (g - 1.48135) / 20.3058)) -
                              pow(10, (1.158 - g) / 10.55752) / H;
    // The two pieces meet at 0.8725, as those of b do at 0.8578, so there is no visible step.
    const double a = g <= 0.8725 ? 2.674 : 2.51077 * pow(g, -0.4616);
    const double b = g <= 0.8578 ? 1.3 : std::log10(20.4923 * pow(g, 0.174));
    const double odd_shape = sqrt(H) * b + 2.178 - 0.796 * g - a / H;
    return {270 * (1 - tanh(even_shape)) * (1 - std::atanh(x)),
            270 * (1 - tanh(odd_shape)) * pow(u, tanh(pow(H, 1.58496) / 6))};
}

double lange_ms_elliptic_ratio(double k)
{
    reject_if(k <= 0 || k >= 1, "math function out of range");
    // The logarithm is taken of the larger of k and its complement, and inverted for a small k. At
    // the changeover both forms give 1.
    const bool small = k < std::numbers::sqrt2 / 2;
    const double x = small ? sqrt(1 - k * k) : k;
    const double l = log(2 * (sqrt(1 + x) + sqrt(2 * sqrt(x))) / (sqrt(1 + x) - sqrt(2 * sqrt(x))));
    return small ? two_pi / l : l / two_pi;
}

}  // namespace pellam
