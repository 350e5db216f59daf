/*
 * Turns a resistive film on a microstrip or coplanar substrate into a two-port admittance matrix.
 * Setup fixes the film's resistance per metre, which does not depend on frequency. At each
 * frequency the line is refreshed, its R, L, G and C are assembled, with the film's resistance in
 * place of the metal's or from the thin-film coplanar model, and the telegrapher's equations give
 * the matrix.
 */
#include "elements/lines/thinfilm_resistor.h"

#include "elements/core/chain_matrix.h"

namespace pellam {

namespace {

complex_matrix thinfilm_network(per_metre_values line, double length, double f)
{
    // At DC only the series resistance counts: 5e4 ohm/m over 1 mm is 50 ohms, so y = 0.02 S. A
    // film without resistance gets 1e9 S, which keeps the matrix finite. Leaving here also spares
    // the division by a zero series impedance below.
    if (f == 0) {
        const double resistance = line.R * length;
        const double y = resistance > 0 ? 1 / resistance : 1e9;
        return {{y, -y}, {-y, y}};
    }

    const complex series{line.R, two_pi * f * line.L};
    const complex shunt{line.G, two_pi * f * line.C};
    const complex yc = std::sqrt(shunt / series);
    const complex gl = std::sqrt(series * shunt) * length;
    // This far out coth(gl) equals 1 in double precision and 1/sinh(gl) is negligible, so each
    // port sees just yc.
    if (gl.real() > 87.498234)
        return {{yc, 0}, {0, yc}};  // nothing gets through
    const auto [cosh, sinh] = cosh_and_sinh(gl);
    const complex transfer = yc / sinh;
    return {{transfer * cosh, -transfer}, {-transfer, transfer * cosh}};
}

}  // namespace

thinfilm_resistor_sub::thinfilm_resistor_sub(const parameter_list& parameters, Substrate& substrate,
                                             resistance_mode mode)
    : distElement(substrate, 2), resistance_mode_(mode)
{
    const auto [W, P, RB, T, G] = unpack<5>(parameters);
    section_ = {W, G};
    length_ = P;
    rb_ = RB;
    thickness_ = T;
}

void thinfilm_resistor_sub::setup_static()
{
    require(medium_ == medium::microstrip || is_coplanar(medium_), unsupported_medium);
    substrate_.static_line_parameters(section_, line_);
    resistance_ = film_resistance();
}

// In ohm/m. A sheet of 50 ohms per square, 0.5 mm wide, gives 1e5 ohm/m. So does a bulk film of
// 100 micro-ohm cm, 0.1 mm wide and 0.1 um thick: 1e-6 / 1e-4 / 1e-7. The sheet case returns
// before the thickness is checked, so there T may be zero.
double thinfilm_resistor_sub::film_resistance() const
{
    constexpr const char* no_width = "Width should be greater than zero";
    if (medium_ == medium::microstrip) {
        reject_if(length_ <= 0, "Physical length should be greater than zero");
        reject_if(section_.width <= 0, no_width);
        if (resistance_mode_ == resistance_mode::sheet)
            return rb_ / section_.width;
    }
    constexpr double film_divisor_floor = 1e-37;  // m: width and thickness divide the resistivity below
    reject_if(thickness_ < film_divisor_floor, "Parameter T too small in element");
    reject_if(section_.width < film_divisor_floor, no_width);
    return rb_ * micro_ohm_cm / section_.width / thickness_;
}

per_metre_values thinfilm_resistor_sub::line_values(double f) const
{
    // The thin-film model takes logarithms of resistance ratios, so a film with zero resistance
    // has to go the general way.
    if (medium_ == medium::cpw && resistance_ != 0)
        return thinfilm_cpw_line_model(substrate_, {section_.width, section_.gap, thickness_},
                                       rb_ * micro_ohm_cm, f);
    // The film's resistance takes the place of the metal's.
    const element_vector_set& line = line_.second;
    // For low loss the dielectric attenuation is G z0 / 2, which is solved for G here. R stays at
    // its DC value at all frequencies on this path.
    return {resistance_, line.inductance(), 2 * line.dielectric_attenuation / line.z0, line.capacitance()};
}

complex_matrix thinfilm_resistor_sub::network_at(double f)
{
    substrate_.line_parameters_at(f, section_, line_);
    return thinfilm_network(line_values(f), length_, f);
}

}  // namespace pellam
