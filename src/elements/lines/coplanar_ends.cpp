/*
 * Expresses the end of a coplanar line as the extra length of line whose tangent matches the
 * reactance of the end. For an open end the constructor solves the static line and, where needed,
 * the air capacitance once, and calls at each frequency reuse them. The shorted end keeps no state
 * and takes a line already solved at f.
 */
#include "elements/lines/coplanar_ends.h"

#include <cmath>

namespace pellam {

namespace {

/// The length of line whose electrical angle has that tangent.
double equivalent_length(double tangent, double eeff, double f)
{
    constexpr double rounded_c = 3e8;  // results depend on this rounding
    return std::atan(tangent) * rounded_c / (two_pi * f * std::sqrt(eeff));
}

double bridge_area_integral_term(double x)
{
    return 2.0 / 3 * cube(std::abs(x));
}

/// The charge that a uniform field in the two side gaps and in the end gap draws to the end, in air.
double open_end_capacitance(coplanar_section section, double end_gap)
{
    const auto term = bridge_area_integral_term;
    const double a = section.width + section.gap;
    const double r = std::hypot(a, end_gap);
    const double sides =
        term(section.gap) + term(a) - term(section.outer_width()) / 2 - term(section.width) / 2;
    const double end = term(end_gap) + term(a) - term(r) + square(end_gap) * a * std::log((r + a) / (r - a)) +
                       square(a) * end_gap * std::log((r + end_gap) / (r - end_gap));
    return eps0 / pi * (sides / square(section.gap) + end / square(end_gap));
}

}  // namespace

cpw_open_end::cpw_open_end(strip line, double end_gap, const Substrate& substrate)
    : section_{line.width, line.gap}, h_(substrate.h()), er_(substrate.er()),
      static_line_(gcpw_quasi_static(section_, h_, 40 * h_, 40 * h_, er_))
{
    const double outer = section_.outer_width();
    // With an outer width of 100 um, an end gap from 20 um up and a strip from 15 um up store no
    // capacitance, and the extension is then a fixed 25 um.
    if (!(end_gap >= 0.2 * outer && line.width / outer >= 0.15))
        air_capacitance_ = open_end_capacitance(section_, end_gap);
}

quasi_static_line cpw_open_end::line_at(double f) const
{
    return cpw_dispersion(section_, h_, er_, f, static_line_);
}

double cpw_open_end::cpw_end_length_extension(double f) const
{
    if (!air_capacitance_)
        return 0.25 * section_.outer_width();
    const auto [eeff, z0] = line_at(f);
    // The air capacitance times eeff is the loaded one, and its susceptance times z0 is the
    // tangent.
    return equivalent_length(two_pi * f * *air_capacitance_ * eeff * z0, eeff, f);
}

double cpw_short_end_length(strip section, quasi_static_line line, double f)
{
    const double q = 1 - 1 / std::cosh(60 * pi * pi / line.z0 / std::sqrt(line.eeff));
    // eeff times z0 squared is the squared impedance in air, so the substrate drops out of the
    // inductance.
    const double inductance = 2 * eps0 / pi * line.eeff * square(line.z0) * (section.width + section.gap) * q;
    return equivalent_length(two_pi * f * inductance / line.z0, line.eeff, f);
}

}  // namespace pellam
