/*
 * Carries the static permittivities and impedances of two coupled strips up to a frequency. The
 * permittivities come first, each moved from its static value towards er by a growth term; the
 * impedances then need the odd one as input, so the order of the two calls matters. The even
 * impedance is the static one times a factor, while the odd one is blended with that of a single
 * strip. The helpers share no state and see frequency only as the product fn.
 */
#include "elements/lines/lange/coupled_dispersion.h"

#include <algorithm>
#include <cmath>

namespace pellam {

namespace {

using std::pow;

/// exp(-x), which stops falling at x = 20.
double decay(double x)
{
    // The result never falls below about 2e-9, however large the power in the argument grows.
    return std::exp(-std::min(x, 20.0));
}

/// In gigahertz times millimetres.
double normalised_frequency(double f, double h)
{
    // 10 GHz on a substrate of 0.635 mm gives 6.35.
    return f * 1e-6 * h;
}

double even_spacing_term(const strip_pair& pair, double fn)
{
    const double P5 = 0.334 * decay(3.3 * cube(pair.er / 15)) + 0.746;
    const double P6 = P5 * decay(pow(fn / 18, 0.368));
    // Tends to 1 both for touching strips, through the power of g, and for distant ones, through
    // the decay.
    return 1 + 4.069 * P6 * pow(pair.g, 0.479) * decay(1.347 * pow(pair.g, 0.595) + 0.17 * pow(pair.g, 2.5));
}

double odd_spacing_term(const strip_pair& pair, double fn)
{
    const auto [u, g, huh, tn, er] = pair;
    const double P8 = 0.7168 * (1 + 1.076 / (1 + 0.0576 * (er - 1)));
    const double P9 =
        P8 - 2.486 * (1 - decay(pow(fn / 20, 1.424))) * std::atan(2.481 * pow(er / 8, 0.946)) / pi;
    // The fractional power needs er of at least 1; below that it is not a number.
    const double P10 = 0.242 * pow(er - 1, 0.55);
    const double P11 = 2 * (decay(0.3401 * fn) - 1) * std::atan(1.263 * pow(u / 3, 1.629)) / pi;
    const double P12 = P9 + (1 - P9) / (1 + 1.183 * pow(u, 1.376));
    const double P13 = 1.695 * P10 / (0.414 + 1.605 * P10);
    const double P14 = 0.8928 + 0.1072 * (1 - decay(0.42 * pow(fn / 20, 3.215)));
    // The caller raises this to a fractional power, so a negative value must not get out. For er
    // above 1 it tends to 1 as the spacing grows.
    return std::abs(1 - 0.8928 * (1 + P11) * P12 * decay(P13 * pow(g, 1.092)) / P14);
}

/// R17
double impedance_exponent(const strip_pair& pair, double fn)
{
    const auto [u, g, huh, tn, er] = pair;
    const double R7 = 1.206 - 0.3144 * decay(0.03891 * pow(er, 1.4)) * (1 - decay(0.267 * pow(u, 7)));
    const double R10 = 0.00044 * pow(er, 2.136) + 0.0184;
    // Levels off at 1 / 0.0962, about 10.4, far above fn = 19.47.
    const double R11 = pow(fn / 19.47, 6) / (1 + 0.0962 * pow(fn / 19.47, 6));
    const double R12 = 1 / (1 + 0.00245 * u * u);
    const double R15 = 0.707 * R10 * pow(fn / 12.3, 1.097);
    const double R16 = 1 + 0.0503 * er * er * R11 * (1 - decay(pow(u / 15, 6)));
    // This does not vanish at fn = 0. The static limit rests instead on the base in
    // even_impedance_factor becoming 1.
    return R7 * (1 - 1.1241 * R12 / R16 * decay(0.026 * pow(fn, 1.15656) + R15));
}

/// Ce
double even_permittivity_exponent(const strip_pair& pair, double fn)
{
    const auto [u, g, huh, tn, er] = pair;
    const double Q11 = 0.893 * (1 - 0.3 / (1 + 0.7 * (er - 1)));
    const double Q12 =
        2.121 * pow(fn / 20, 4.91) / (1 + Q11 * pow(fn / 20, 4.91)) * decay(2.87 * g) * pow(g, 0.902);
    const double Q13 = 1 + 0.038 * pow(er / 8, 5.1);
    const double Q14 = 1 + 1.203 * pow(er / 15, 4) / (1 + pow(er / 15, 4));
    const double Q15 = 1.887 * decay(1.5 * pow(g, 0.84)) * pow(g, Q14) /
                       (1 + 0.41 * cube(fn / 15) * pow(u, 2 / Q13) / (0.125 + pow(u, 1.626 / Q13)));
    const double Q16 = (1 + 9 / (1 + 0.403 * square(er - 1))) * Q15;
    const double Q17 = 0.394 * (1 - decay(1.47 * pow(u / 7, 0.672))) * (1 - decay(4.25 * pow(fn / 20, 1.87)));
    const double Q18 = 0.61 * (1 - decay(2.13 * pow(u / 8, 1.593))) / (1 + 6.544 * pow(g, 4.17));
    const double Q19 =
        0.21 * pow(g, 4) / ((1 + 0.18 * pow(g, 4.9)) * (1 + 0.1 * u * u) * (1 + cube(fn / 24)));
    const double Q20 = (0.09 + 1 / (1 + 0.1 * pow(er - 1, 2.7))) * Q19;
    const double R3 = 4.766 * decay(3.228 * pow(u, 0.641));
    // The cap holds the factor before the frequency enters: a factor of 30 at half of 18.365
    // counts as 20 and gives y of about 3, not 4.5.
    const double y = std::min(0.004625 * R3 * pow(er, 1.674), 20.0) * pow(fn / 18.365, 2.745);
    // At fn = 0 the terms in y, Q12 and Q17 vanish, and the rest still depends on spacing and
    // width.
    return 1 + 1.275 * (1 - decay(y)) - Q12 + Q16 - Q17 + Q18 + Q20;
}

double even_impedance_factor(const strip_pair& pair, double fn, double single_eeff, double single_eeff_at_f)
{
    const auto [u, g, huh, tn, er] = pair;
    // The difference goes far below zero for ordinary shapes, and the power 4.524 in the next step
    // needs a base that is not negative.
    const double Q21 =
        std::abs(1 - 42.54 * pow(g, 0.133) * decay(0.812 * g) * pow(u, 2.5) / (1 + 0.033 * pow(u, 2.5)));
    const double qe = 0.016 + pow(0.0514 * er * Q21, 4.524);
    // A very sharp onset: at half of 28.843 this is only 1/4096, so de hardly counts there.
    const double R5 = pow(fn / 28.843, 12);
    const double de = 5.086 * qe * R5 / (0.3838 + 0.386 * qe) * decay(22.2 * pow(u, 1.92)) /
                      (1 + 1.2992 * R5) * pow(er - 1, 6) / (1 + 10 * pow(er - 1, 6));
    const double Ce = even_permittivity_exponent(pair, fn);
    // At fn = 0 de is zero, so equal permittivities give a quotient of 1 and leave the static
    // impedance unchanged, whatever the exponents are.
    return pow((0.9408 * pow(single_eeff_at_f, Ce) - 0.9603) /
                   ((0.9408 - de) * pow(single_eeff, Ce) - 0.9603),
               impedance_exponent(pair, fn));
}

double odd_impedance(const strip_pair& pair, double fn, double static_z0, double eeff_growth,
                     double single_z0_at_f)
{
    const auto [u, g, huh, tn, er] = pair;
    const double chi = er - 1;
    const double Q29 = 15.16 / (1 + 0.196 * chi * chi);
    const double Q26 = 30 - 22.2 * pow(chi / 13, 12) / (1 + 3 * pow(chi / 13, 12)) - Q29;
    const double Q25 = 0.3 * fn * fn / (10 + fn * fn) * (1 + 0.7 / 0.3 * chi * chi / (5 + chi * chi));
    const double Q27 = 0.4 * pow(g, 0.84) * (1 + 2.5 * pow(chi, 1.5) / (5 + pow(chi, 1.5)));
    const double Q28 = 0.149 * cube(chi) / (94.5 + 0.038 * cube(chi));
    const double Q22 = 0.925 * pow(fn / Q26, 1.536) / (1 + 0.3 * pow(fn / 30, 1.536));
    const double Q23 = 1 + 0.005 * fn * Q27 / ((1 + 0.812 * pow(fn / 15, 1.9)) * (1 + 0.025 * u * u));
    const double Q24 =
        2.506 * Q28 * pow(u, 0.894) * pow((1 + 1.3 * u) * fn / 99.25, 4.29) / (3.575 + pow(u, 0.894));
    // At fn = 0 Q22, Q24 and Q25 are zero and Q23 is 1, which leaves static_z0. At other
    // frequencies a wide spacing makes the denominator outgrow Q23, and the result tends to the
    // single strip.
    return single_z0_at_f +
           (static_z0 * pow(eeff_growth, Q22) - single_z0_at_f * Q23) / (1 + Q24 + pow(0.46 * g, 2.2) * Q25);
}

}  // namespace

mode_pair lange_ms_eeff_dispersion(const strip_pair& pair, double h, mode_pair eeff, double f)
{
    const auto [u, g, huh, tn, er] = pair;
    const double fn = normalised_frequency(f, h);
    const double P1 =
        0.27488 + (0.6315 + 0.525 / pow(1 + 0.0157 * fn, 20)) * u - 0.065683 * std::exp(-8.7513 * u);
    const double P2 = 0.33622 * (1 - std::exp(-0.03442 * er));
    const double P3 = 0.0363 * std::exp(-4.6 * u) * (1 - decay(pow(fn / 38.7, 4.97)));
    const double P4 = 1 + 2.751 * (1 - decay(pow(er / 15.916, 8)));
    // The spacing term scales only the 0.1844 here, but the whole sum in the odd mode below.
    const double Fe = P1 * P2 * pow((P3 * P4 + 0.1844 * even_spacing_term(pair, fn)) * fn, 1.5763);
    const double Fo = P1 * P2 * pow((P3 * P4 + 0.1844) * fn * odd_spacing_term(pair, fn), 1.5763);
    // Growth of 0 keeps the static value and endless growth gives er. With er = 10, a static 6 and
    // a growth of 1, the result is 10 - 4 / 2 = 8.
    return {er - (er - eeff.even) / (1 + Fe), er - (er - eeff.odd) / (1 + Fo)};
}

mode_pair lange_ms_z0_dispersion(const Substrate& substrate, const strip_pair& pair, quasi_static_line single,
                                 const even_odd_lines& statics, double odd_eeff, double f)
{
    const double fn = normalised_frequency(f, substrate.h());
    // The single strip has the width of one of the pair, and its permittivity at f must be known
    // before its impedance at f.
    const double single_eeff = substrate.microstrip_dispersion(f, pair.u, single.eeff);
    const double single_z0 = substrate.aux_routine_19(f, pair.u, single, single_eeff);
    return {statics.z0.even * even_impedance_factor(pair, fn, single.eeff, single_eeff),
            odd_impedance(pair, fn, statics.z0.odd, odd_eeff / statics.eeff.odd, single_z0)};
}

}  // namespace pellam
