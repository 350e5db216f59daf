/*
 * Gives the input admittance of an open or shorted stub as a one-port. Set-up finds the line's
 * static parameters and its length in metres, and for a coplanar stub given in degrees also the
 * extension of its end at the reference frequency. At each frequency the line parameters are
 * refreshed before anything reads them; the end is then expressed as a tanh and joined to that of
 * the line. Effects of the end are measured from the reference frequency, so that a length in
 * degrees keeps its meaning there.
 */
#include "elements/lines/stub.h"

#include <cmath>

namespace pellam {

namespace {

constexpr const char* coplanar_conductor_too_thick =
    "Conductor thickness exceeds model limit [T<0.5H, T/B<=0.25, T<W].";

// The list holds the width, the gap if coplanar, the end gap if coplanar and open, the length, and
// the reference frequency if the length is electrical. A coplanar open stub in degrees thus takes
// five values, a microstrip one in metres two. The order of the take_if calls is the order of the
// list, and values not listed become 0.
line_dimensions stub_dimensions(const parameter_list& parameters, length_kind length, end_kind end,
                                medium kind)
{
    const bool coplanar = is_coplanar(kind);
    auto next = parameters.begin();
    const auto take_if = [&](bool listed) {
        require(!listed || next != parameters.end(), wrong_parameter_count);
        return listed ? *next++ : 0.0;
    };
    const strip section{take_if(true), take_if(coplanar)};
    const double end_gap = take_if(coplanar && end == end_kind::open);
    const line_dimensions dimensions{section, take_if(true), take_if(length == length_kind::electrical),
                                     end_gap};
    // Values left over are an error, just as missing ones are.
    require(next == parameters.end(), wrong_parameter_count);
    return dimensions;
}

}  // namespace

stub::stub(const parameter_list& parameters, length_kind length, end_kind end, Substrate& substrate)
    : CTrl(stub_dimensions(parameters, length, end, substrate.medium()), length, substrate, 1), end_kind_(end)
{}

void stub::setup_static()
{
    substrate_.static_line_parameters(dimensions_.section, line_);
    if (is_coplanar(medium_) && end_kind_ == end_kind::open)
        open_end_.emplace(dimensions_.section, dimensions_.end_gap, substrate_);

    physical_length_ = dimensions_.length;
    if (is_electrical()) {
        const double reference = dimensions_.reference_frequency;
        // This leaves line_.second at the reference frequency, which the conversion to metres on
        // the next line needs.
        substrate_.line_parameters_at_reference(reference, dimensions_.section, line_);
        physical_length_ = physical_length(dimensions_.length, reference, line_.second.eeff);
        // Must follow the creation of open_end_, whose presence tells an open end from a short one
        // here.
        if (is_coplanar(medium_))
            reference_extension_ = coplanar_extension_at_reference();
    }
    reject_if(substrate_.er() < 1, permittivity_below_one);
}

double stub::coplanar_extension_at_reference() const
{
    const double f = dimensions_.reference_frequency;
    if (open_end_)
        return open_end_->cpw_end_length_extension(f);
    const auto [w, g] = dimensions_.section;
    quasi_static_line line = line_.first;
    // Only plain coplanar waveguide has its static line corrected to the reference frequency;
    // other coplanar media use it as it is.
    if (medium_ == medium::cpw)
        line = cpw_dispersion({w, g}, substrate_.h(), substrate_.er(), f, line);
    return cpw_short_end_length(dimensions_.section, line, f);
}

complex_matrix stub::network_at(double f)
{
    substrate_.line_parameters_at(f, dimensions_.section, line_);
    // Computed even when the stub is absent, so the range checks on the way still apply.
    const complex y = stub_input_admittance(f);
    const bool absent = end_kind_ == end_kind::open && physical_length_ == 0 &&
                        (medium_ == medium::microstrip || medium_ == medium::stripline);
    return {{absent ? 0.0 : y}};
}

complex stub::stub_input_admittance(double f) const
{
    const auto [zc, gamma] = medium_ == medium::microstrip
                                 ? substrate_.rlgc_to_zc_gamma(line_.second)
                                 : wave_parameters{line_.second.z0, line_.second.gamma(f)};
    const complex t = std::tanh(gamma * physical_length_);
    // tanh(a + b) from tanh(a) and tanh(b). The end lengthens the line whatever the sign of its length.
    const auto with_end = [t](complex end) { return (t + end) / (1.0 + t * end); };
    // The input admittance of an open line is tanh(gamma L) / zc. The end arrives as an
    // admittance, so multiplying by zc makes it a tanh that can be joined to the line's.
    if (end_kind_ == end_kind::open)
        return with_end(open_end_effect(f) * zc) / zc;
    static constexpr complex input_impedance_floor{1e-25, 1e-25};  // ohm, for a stub shorting its input
    // A stub of no length with no end effect would divide by 0; the floor gives about 5e24 (1 - i)
    // siemens instead.
    return 1.0 / (zc * with_end(short_end_effect(f)) + input_impedance_floor);
}

/// The tanh of the electrical length of an end, which has the dielectric's loss alone.
complex stub::end_section(double extension, double f) const
{
    const double beta = std::sqrt(line_.second.eeff * eps0 * mu0) * two_pi * f;
    return std::tanh(complex(line_.second.dielectric_attenuation, beta) * extension);
}

complex stub::open_end_admittance(double extension, double f) const
{
    constexpr double line_impedance_floor = 1e-23;  // ohm, for a line of no impedance
    return end_section(extension, f) / (line_.second.z0 + line_impedance_floor);
}

complex stub::open_end_effect(double f) const
{
    // Returns before the checks on thickness and width, so these do not apply at DC.
    if (f == 0)
        return 0;
    if (medium_ == medium::microstrip)
        return microstrip_open_end(f);
    if (medium_ == medium::stripline)
        return stripline_open_end(f);
    if (!open_end_)
        return 0;
    require_thin_metal(coplanar_conductor_too_thick);
    // What counts is the change since the reference frequency: if that extension was 20 um and
    // this one is 23 um, 3 um is added.
    return open_end_admittance(open_end_->cpw_end_length_extension(f) - reference_extension_, f);
}

complex stub::microstrip_open_end(double f) const
{
    require_thin_metal(conductor_too_thick);
    const microstrip geometry{width(), substrate_.er(), substrate_.h(), substrate_.hu(),
                              substrate_.metal_thickness()};
    const double u = width() / geometry.h;
    reject_if(u < 0.01 || u > 100, "Input parameters ratio W/H out of model range [0.01,100]");

    // Width, height and permittivity are fixed, so the effective permittivity alone makes the
    // extension vary with frequency.
    const auto extension_for = [&](double eeff) {
        return substrate_.unit_factor(width(), geometry.h, geometry.er, eeff);
    };
    double extension = extension_for(line_.second.eeff);
    if (is_electrical())
        extension -= extension_for(
            substrate_.microstrip_dispersion(dimensions_.reference_frequency, u, line_.first.eeff));
    // Radiation is an admittance and not a length, so it is added after the tanh, and only where
    // hu is not positive.
    const double radiation = geometry.hu <= 0 ? substrate_.aux_routine_7(f, geometry, line_) : 0;
    return open_end_admittance(extension, f) + radiation;
}

complex stub::stripline_open_end(double f) const
{
    const double t = substrate_.metal_thickness();
    reject_if(t > width() || t >= substrate_.h(), "Conductor thickness exceeds model limit [T/B<=1, T<W]");
    // The thickness check above still applies to a stub given in degrees, whose length already
    // reaches to the effective end.
    if (is_electrical())
        return 0;
    return open_end_admittance(substrate_.aux_value_5(width(), substrate_.h(), line_.second.eeff), f);
}

complex stub::short_end_effect(double f) const
{
    // Outside coplanar media a short is taken as ideal, with no extra length.
    if (f == 0 || !is_coplanar(medium_))
        return 0;
    require_thin_metal(coplanar_conductor_too_thick);
    return end_section(cpw_short_end_length(dimensions_.section, line_.second, f) - reference_extension_, f);
}

}  // namespace pellam
