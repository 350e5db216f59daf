/*
 * Models a plated hole as a one-port impedance: conductor loss, radiation loss and inductive
 * reactance. `setup_static` fixes the height and the inductance, from which `network_at` builds
 * the impedance at each frequency, so the static setup must come first. The substrate is told the
 * frequency before its surface resistance is read.
 */
#include "elements/lines/via_hole.h"

#include <cmath>

namespace pellam {

namespace {

double mean_diameter(const parameter_list& parameters)
{
    const auto [D, DG] = unpack<2>(parameters);
    return DG <= 0 ? D : (D + DG) / 2;
}

/// After Goldfarb and Pucel. It goes negative for a hole much wider than it is high.
double via_inductance(double diameter, double height)
{
    // The radius over the height: 0.3 mm across and 0.6 mm high gives x = 0.25 and about 0.10 nH.
    const double x = diameter / 2 / height;
    return 2e-7 * height * (std::asinh(1 / x) + 1.5 * (1 + 0.25 * x) * (x - std::sqrt(1 + x * x)));
}

}  // namespace

ViaHole::ViaHole(const parameter_list& parameters, Substrate& substrate, double option)
    : distElement(substrate, 1, matrix_kind::impedance), diameter_(mean_diameter(parameters)),
      internal_reactance_(option == 0)
{}

void ViaHole::setup_static()
{
    require(medium_ == medium::microstrip || medium_ == medium::stripline || medium_ == medium::grounded_cpw,
            unsupported_medium);
    substrate_.setup_metal_dc();
    height_ = medium_ == medium::stripline ? substrate_.h() / 2 : substrate_.h();
    inductance_ = via_inductance(diameter_, height_);
}

complex_matrix ViaHole::network_at(double f)
{
    substrate_.set_frequency(f);
    return {{via_hole_impedance(f)}};
}

complex ViaHole::via_hole_impedance(double f) const
{
    // The current runs down the wall, so the sheet resistance is scaled by the height over the
    // circumference.
    const double r = height_ * substrate_.surface_resistance() / (pi * diameter_) + radiation_resistance(f);
    return {r, two_pi * f * inductance_ + (internal_reactance_ ? r : 0)};
}

double ViaHole::radiation_resistance(double f) const
{
    if (medium_ != medium::microstrip || substrate_.hu() != 0 || f <= 1e6)
        return 0;
    const microstrip pad{2 * diameter_, substrate_.er(), height_, 0, substrate_.metal_thickness()};
    return substrate_.microstrip_resistance(f, substrate_.microstrip_analysis(f, pad).eeff);
}

}  // namespace pellam
