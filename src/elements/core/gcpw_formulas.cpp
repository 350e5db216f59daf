/*
 * Finds the impedance, effective permittivity and losses of a grounded coplanar line by adding the
 * capacitances of its upper and lower sides, which come from ratios of elliptic integrals. The
 * impedance functions and the conductor loss first widen the strip for its thickness, while
 * gcpw_quasi_static adds the thickness to the capacitance afterwards. The conductor loss needs an
 * air_z0 already found for the same section, and cpw_dispersion needs a static line to start from.
 * Nothing is kept between calls.
 */
#include "elements/core/gcpw_formulas.h"

#include "elements/core/elliptic.h"
#include "elements/core/errors.h"

#include <algorithm>
#include <cmath>

namespace pellam {

namespace {

constexpr double sixty_pi = 188.49555921538757;

/// The capacitance of one side of a thin line, up to a plane at `height`, in units of 2 eps0.
double partial_capacitance(coplanar_section section, double height)
{
    const double a = section.width / 2;
    return 1 / kk_ratio(backed_modulus_ratio(a, a + section.gap, height));
}

double thick_partial_capacitance(coplanar_section section, double height, double er)
{
    return partial_capacitance(thickness_corrected_widths(section, height, er), height);
}

double dispersed_index(coplanar_section section, double h, double er, double f, double static_index)
{
    if (er < 1)
        return 1;
    if (f < 1e-10)
        return static_index;
    // At er = 1 the cut-off is infinite, which makes the power below infinite too, and the static
    // index comes back unchanged.
    const double f_te = c0 / (4 * h * std::sqrt(er - 1));  // cut-off of the lowest TE surface wave
    const double l = std::log10(section.width / h);
    const double a = std::pow(section.width / section.gap, polynomial(l, {0.54, -0.64, 0.015})) *
                     std::pow(10, polynomial(l, {0.43, -0.86, 0.54}));
    return static_index + (std::sqrt(er) - static_index) / (1 + a * std::pow(f / f_te, -1.8));
}

double radiation_attenuation(coplanar_section section, double er, double eeff, double f)
{
    const double k = section.width / section.outer_width();
    const std::optional<double> m = complementary_modulus(k);
    require(m.has_value(), "akkd: Elliptic integral modulus K is out of range [0,1]");
    // Written as a negation so that a frequency that is not a number gives no loss either.
    if (!(f > 0))
        return 0;
    return 2 * square(pi / 2) * cube(pi / 2) * square(1 - eeff / er) * square(section.outer_width()) /
           (kk_ratio(k) * square(*m)) / std::sqrt(eeff / er) * cube(f / c0) * er * std::sqrt(er);
}

}  // namespace

double backed_modulus_ratio(double a, double b, double h)
{
    return std::tanh(pi * a / (2 * h)) / std::tanh(pi * b / (2 * h));
}

coplanar_section thickness_corrected_widths(coplanar_section section, double height, double er)
{
    const auto [width, gap, t] = section;
    if (t == 0)
        return section;
    const double v = 2.036 * t + 4.481 * width;
    double growth =
        t / pi * std::log(1 + 4 * std::numbers::e * height * square(std::tanh(std::sqrt(v / height))) / t);
    if (er > 1)
        growth /= std::cosh(std::sqrt(er - 1));
    // Each edge takes half the growth, so the outer width stays put: width 10 and gap 5 with
    // growth 1 become 11 and 4.5, still 20 across. The thickness returned is zero, so correcting
    // twice does no further harm.
    return {width + growth, gap - growth / 2};
}

quasi_static_line gcpw_z0_eeff(coplanar_section section, double h, double hu, double er)
{
    const double above = thick_partial_capacitance(section, hu, 1);
    const double below_in_air = thick_partial_capacitance(section, h, 1);
    const double below = thick_partial_capacitance(section, h, er);
    // Equal sides over er = 4 give 1 + 3 / 2 = 2.5.
    const double eeff = 1 + (er - 1) * below / (above + below);
    // The squared factor differs from 1 only when the dielectric changes the widening of a thick
    // strip. The impedance uses the permittivity without it.
    return {eeff * square((above + below) / (above + below_in_air)),
            sixty_pi / (above + below) / std::sqrt(eeff)};
}

double gcpw_air_z0(coplanar_section section, double h, double hu)
{
    return sixty_pi / (thick_partial_capacitance(section, hu, 1) + thick_partial_capacitance(section, h, 1));
}

double gcpw_conductor_attenuation(coplanar_section section, double h, double hu,
                                  const element_vector_set& line, conductor_state conductor)
{
    const auto [width, gap, t] = section;
    const auto [rs, delta] = conductor;
    if (t == 0 || delta == 0)
        return 0;
    const double dn = delta / 10;
    // Every metal face moves out by dn / 2, so a dimension between two faces changes by the whole
    // dn. The difference is meaningful only if line.air_z0 came from these same dimensions.
    const double slope = (line.air_z0 - gcpw_air_z0({width + dn, gap - dn, t + dn}, h - dn, hu - dn)) / dn;
    const double x = 2 * t / delta;
    // For small x the factor tends to 2 / x. By x = 20 it is 1 to about eight digits, and the cap
    // keeps the hyperbolic sine of thick metal from overflowing.
    const double thinness = x < 1e-5 ? 2 / x : thin_sheet_factor(std::min(x, 20.0));
    return rs / eta0 * slope * thinness / line.z0;
}

double dielectric_attenuation(double er, double eeff, double tand, double f)
{
    return er > 1 ? er * pi / std::sqrt(eeff) * (eeff - 1) / (er - 1) * tand * f / c0 : 0;
}

quasi_static_line gcpw_quasi_static(coplanar_section section, double h, double h1, double h2, double er)
{
    constexpr double rounded_sixty_pi = 188.49556;  // results depend on these digits
    const double k0 = section.width / section.outer_width();
    const double q0 = 1 / kk_ratio(k0);
    const double q_slab = 1 / kk_ratio(std::sinh(pi * section.width / (4 * h)) /
                                       std::sinh(pi * section.outer_width() / (4 * h)));
    // A lower plane ten or more slab heights away is ignored, and that side counts as open.
    const double q_air =
        partial_capacitance(section, h1) + (10 * h > h2 ? partial_capacitance(section, h + h2) : q0);
    const double thin_eeff = (q_air + (er - 1) * q_slab) / q_air;

    const double walls = section.thickness / section.gap;
    const double u = 0.5 * (0.8 - square(k0 - 0.4));
    const double eeff = thin_eeff - (thin_eeff - 1) * u * walls / (q0 + u * walls);
    return {eeff, rounded_sixty_pi / ((q_air + walls) * std::sqrt(eeff))};
}

dispersive_line cpw_dispersion(coplanar_section section, double h, double er, double f,
                               quasi_static_line line)
{
    const double static_index = std::sqrt(line.eeff);
    const double index = dispersed_index(section, h, er, f, static_index);
    // Impedance falls as the index rises, which holds the inductance per metre at its static
    // value.
    return {{square(index), line.z0 * static_index / index},
            radiation_attenuation(section, er, square(index), f)};
}

}  // namespace pellam
