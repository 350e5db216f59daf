/*
 * Describes a uniform line either as six constants for a time-domain style model or as an
 * admittance matrix at one frequency. Both ways work through the shared line_, which setup_static
 * or w_element_parameters must fill before an electrical length on a coplanar medium can be
 * converted to metres. For the matrix, line_ is refreshed at the frequency, the propagation
 * constant is multiplied by the physical length, and the chain matrix is converted to admittances.
 */
#include "elements/lines/transmission_line.h"

#include <cmath>

namespace pellam {

namespace {

constexpr double static_line_frequency = 1e9;

line_dimensions physical_dimensions(const parameter_list& parameters, medium kind)
{
    if (is_coplanar(kind)) {
        const auto [W, G, P] = unpack<3>(parameters);
        return {{W, G}, P};
    }
    const auto [W, P, auxiliary] = unpack<3>(parameters);
    return {.section = {W}, .length = P, .auxiliary = auxiliary};
}

line_dimensions electrical_dimensions(const parameter_list& parameters, medium kind)
{
    if (is_coplanar(kind)) {
        const auto [W, G, E, F] = unpack<4>(parameters);
        // Filled by position, so this relies on the reference frequency directly following the
        // length in line_dimensions.
        return {{W, G}, E, F};
    }
    const auto [W, E, F, auxiliary] = unpack<4>(parameters);
    return {.section = {W}, .length = E, .reference_frequency = F, .auxiliary = auxiliary};
}

}  // namespace

// The medium is asked of the substrate because medium_ belongs to the base, which is not yet
// constructed when these arguments are evaluated.
TrlKORV::TrlKORV(const parameter_list& parameters, Substrate& substrate)
    : transmission_line(physical_dimensions(parameters, substrate.medium()), length_kind::physical, substrate)
{}

TrlKORVe::TrlKORVe(const parameter_list& parameters, Substrate& substrate)
    : transmission_line(electrical_dimensions(parameters, substrate.medium()), length_kind::electrical,
                        substrate)
{}

void transmission_line::require_known_medium() const
{
    require(is_coplanar(medium_) || is_stripline(medium_) || medium_ == medium::microstrip,
            unsupported_medium);
}

void transmission_line::setup_static()
{
    require_known_medium();
    line_.second.auxiliary = dimensions_.auxiliary;
    substrate_.static_line_parameters(dimensions_.section, line_);
}

// The order matters: the DC resistance is read after setup_metal_dc and before set_frequency,
// because the surface resistance follows the substrate's current state. The earlier contents of
// line_ are discarded.
rlgc_constants transmission_line::w_element_parameters()
{
    substrate_.setup_metal_dc();
    const auto [rho, t] = substrate_.metal().layers.front();
    const double dc_resistance =
        t == 0 ? rho / (width() * default_metal_thickness) : substrate_.surface_resistance() / width();

    substrate_.set_frequency(static_line_frequency);
    line_ = {};
    substrate_.compute_line_by_medium(loss_mode::quasi_static, dimensions_.section, line_);

    const line_constants& constants = line_.second.constants;
    // G is per rad/s and becomes per hertz with the factor 2 pi. Rs starts at zero because
    // skin_coefficient needs the other constants first.
    rlgc_constants line{dc_resistance, constants.L, 0, constants.C, 0, constants.G * rounded_two_pi};
    line.Rs = skin_coefficient(line);
    return line;
}

// Returns Rs, the factor of sqrt(f) in the series resistance. It expects the substrate to be still
// at static_line_frequency, and on coplanar metal of nonzero thickness it overwrites line_.
double transmission_line::skin_coefficient(const rlgc_constants& line)
{
    // The first two cases have the current in one skin depth on each face of the strip.
    const auto [rho, t] = substrate_.metal().layers.front();
    if (t == 0) {
        // The whole 2 pi here, not the rounded one of the metal's skin depth: results depend on it.
        const double skin_depth_at_1_hz = std::sqrt(rho * 1e7) / two_pi;
        // With rho = 1.7e-8 ohm m the depth at 1 Hz is 0.0656 m, so a strip 0.1 mm wide gets Rs =
        // 1.3e-3, or about 41 ohm/m at 1 GHz. Zero resistivity would give 0/0, hence the test.
        return skin_depth_at_1_hz == 0 ? 0 : rho / (2 * width() * skin_depth_at_1_hz);
    }
    // The surface resistance was set at static_line_frequency; dividing by that frequency's root
    // leaves the value per sqrt(Hz).
    if (!is_coplanar(medium_))
        return substrate_.surface_resistance() / (2 * width() * std::sqrt(static_line_frequency));

    // Match the line's whole attenuation, the dielectric's included, where the skin depth is t/10.
    const double f = rho * 100 / (t * t * (pi * mu0));  // pi mu0 as one factor: results depend on it
    if (f == 0)
        return 0;
    substrate_.line_parameters_at(f, dimensions_.section, line_);
    // Floors of the shunt admittance, which divides; the two kinds of length hold different ones.
    constexpr double electrical_shunt_floor = 1e-25;
    constexpr double physical_shunt_floor = 1e-37;
    const complex shunt{line.Gd + (is_electrical() ? electrical_shunt_floor : physical_shunt_floor),
                        two_pi * f * line.Co};
    // The square of gamma is series impedance times shunt admittance, so the division leaves R + j
    // omega L. What its real part has beyond Ro is put down to the skin effect, and the absolute
    // value keeps Rs from going negative.
    const complex series = square(line_.second.gamma(f)) / shunt;
    return std::abs(series.real() - line.Ro) / std::sqrt(f);
}

double transmission_line::electrical_to_physical_length() const
{
    if (!is_electrical())
        return dimensions_.length;
    return physical_length(dimensions_.length, dimensions_.reference_frequency, reference_eeff());
}

// The effective permittivity that turns an electrical length into metres. Coplanar media read it
// from line_, so the line must have been computed. A stripline's field lies wholly in the
// dielectric, so er serves. Microstrip works it out afresh at the reference frequency, not at the
// analysis frequency, so the physical length stays the same throughout a sweep.
double transmission_line::reference_eeff() const
{
    require_known_medium();
    if (is_coplanar(medium_))
        return line_.first.eeff;
    if (is_stripline(medium_))
        return substrate_.er();

    const double h = substrate_.h();
    const double u = width() / h;
    const microstrip_statics statics = substrate_.microstrip_quasi_static(
        {u, substrate_.cover_height_or(40) / h, substrate_.er(), substrate_.metal_thickness() / h});
    return substrate_.microstrip_dispersion(dimensions_.reference_frequency, u + statics.width_correction,
                                            statics.eeff);
}

complex_matrix transmission_line::network_at(double f)
{
    // Written again at each frequency because w_element_parameters resets line_, the auxiliary
    // value included.
    line_.second.auxiliary = dimensions_.auxiliary;
    substrate_.line_parameters_at(f, dimensions_.section, line_);
    if (is_coplanar(medium_))
        return line_network_from_z0_eeff(f);
    // Without series loss the chain matrix at DC is the identity, and the conversion to
    // admittances would divide by its zero B term.
    if (f == 0 && line_.second.attenuation() <= 0)
        return complex_matrix(2, 2);  // a perfect conductor at DC has no admittance matrix
    return medium_ == medium::microstrip ? microstrip_line_network() : stripline_line_network();
}

complex_matrix transmission_line::line_network_from_z0_eeff(double f) const
{
    return abcd_to_y(
        lossy_line_abcd(line_.second.z0, line_.second.gamma(f) * electrical_to_physical_length()));
}

// Adds only the limits of the microstrip formulas; the network itself is formed as for stripline.
complex_matrix transmission_line::microstrip_line_network() const
{
    reject_if(substrate_.er() < 1, permittivity_below_one);
    require_thin_metal(conductor_too_thick);
    return stripline_line_network();
}

complex_matrix transmission_line::stripline_line_network() const
{
    // Here impedance and gamma are derived together from the line's per-metre constants, whereas
    // the coplanar path takes z0 and gamma(f) directly.
    const auto [zc, gamma] = substrate_.rlgc_to_zc_gamma(line_.second);
    return abcd_to_y(lossy_line_abcd(zc, gamma * electrical_to_physical_length()));
}

}  // namespace pellam
