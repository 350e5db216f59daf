/*
 * Computes the port admittance matrices of planar crosses and tees. Each network function checks
 * the substrate, reduces it to one dielectric and hands the arms to bend_cross_tee in the order
 * its facing pairs demand, then puts the ports back in the caller's order. The tee also gets
 * conductances for radiation on its diagonal when it is microstrip without a cover.
 */
#include "elements/junctions/planar/planar_junctions.h"

#include "elements/core/errors.h"

#include <algorithm>
#include <cmath>

namespace pellam {

namespace {

planar_medium checked_medium(const Substrate& substrate, const char* unsupported)
{
    const double t = substrate.metal_thickness();
    switch (substrate.medium()) {
    case medium::microstrip: reject_if(t > 0.5 * substrate.h(), conductor_too_thick); break;
    // Here h() is the whole ground spacing, which planar_medium::of halves afterwards, so the
    // limit is on T/B.
    case medium::stripline:
        reject_if(t >= 0.25 * substrate.h(),
                  "ERROR:Conductor thickness exceeds model limit [T<0.5H, T/B<=0.25, T<W]");
        break;
    case medium::layered: break;
    default: throw std::domain_error(unsupported);
    }
    return planar_medium::of(substrate);
}

/// The side arm radiates, and the wider through arm does in proportion to the step between the two.
void tee_ms_radiation_correction(const Substrate& substrate, std::span<const junction_arm> arms, double f,
                                 complex_matrix& y)
{
    // With h = 0.5 mm the second test leaves y untouched up to about 1.5 GHz.
    if (f < 1e6 || f * substrate.h() / c0 <= 0.0025)
        return;
    y(2, 2) += tee_ms_radiation_conductance(substrate, arms[2], f);

    const double w1 = arms[0].section.width;
    const double w2 = arms[1].section.width;
    // Widths within 0.1 % count as equal. Otherwise widths of 3 and 1 scale the wider arm's
    // conductance by 2/4.
    if (w1 / w2 > 1.001 || w1 / w2 < 0.999) {
        const std::size_t wider = w1 > w2 ? 0 : 1;
        y(wider, wider) +=
            tee_ms_radiation_conductance(substrate, arms[wider], f) * std::abs(w1 - w2) / (w1 + w2);
    }
}

/// The share of the lost power that goes into space rather than into surface waves, where `x` is the
/// frequency over that of the knee, and `at_knee` sets its level there.
double radiation_efficiency(double x, double er, double at_knee)
{
    // The shape falls from 1 at x = 0 to 0.8 at x1, then climbs to 1.16 at the knee. For er = 10,
    // x1 is 0.68.
    const double x1 = 0.48 + 0.02 * er;
    const double shape = x <= x1 ? 1 - 0.2 * x / x1 : 0.8 + 0.36 * (x - x1) / (1 - x1);
    return std::max(1e-6, (at_knee + (1 - at_knee) * (1 - x)) * shape);
}

}  // namespace

complex_matrix cross_ms_network(const Substrate& substrate, std::span<const junction_arm> arms, int modes,
                                double f)
{
    reject_if(substrate.er() < 1, "Dielectric constant must be greater than or equal to 1");
    planar_medium planar =
        checked_medium(substrate, "ERROR:This version of the model does not support this!");
    if (planar.kind == medium::layered)
        planar.kind = medium::microstrip;  // on the averaged layer
    // Arms 0 and 2 face each other and take the solver's places 2 and 3; arms 1 and 3 take places
    // 4 and 1. The reordering undoes this: port 0 is read from index 1, port 1 from index 3.
    return bend_cross_tee({planar, arrangement::four_arms, {arms[3], arms[0], arms[2], arms[1]}, modes}, f,
                          {.s_to_y = s_to_y_least_squares})
        .reordered({1, 3, 2, 0});
}

complex_matrix tee_ms_network(const Substrate& substrate, std::span<const junction_arm> arms, int modes,
                              tee_planes planes, double f)
{
    reject_if(substrate.er() < 1, permittivity_below_one);
    const planar_medium planar =
        checked_medium(substrate, "ERROR: This version of the model does not support this.");
    // The side arm goes first, as the one without a partner, and comes back as the last port.
    complex_matrix y =
        bend_cross_tee({planar, arrangement::three_arms, {arms[2], arms[0], arms[1]}, modes, planes}, f,
                       {.refuse_unknown_medium = true})
            .reordered({1, 2, 0});
    if (planar.kind == medium::microstrip && planar.hu == 0)
        tee_ms_radiation_correction(substrate, arms, f, y);
    return y;
}

double tee_ms_radiation_conductance(const Substrate& substrate, const junction_arm& arm, double f)
{
    const double er = substrate.er();
    const double h = substrate.h();
    const auto [eeff, z0] = static_cast<quasi_static_line>(arm.line.second);

    // The height in wavelengths, and where the first surface wave takes over.
    const double height = f * h / c0;
    // Falls from 1.35 at er = 1 and reaches zero near er = 74.3.
    const double s = 1.35 - 0.35 * (er - 1) / 19;
    require(s > 0, "Dielectric constant exceeds the limit of the tee's radiation model [74]");
    const double knee = (er >= 7 ? std::sqrt(s) : s) / (4 * std::sqrt(er));
    const double x = height / knee;
    const double at_knee = 0.8 * std::sqrt(2 / er);

    const double growth = 1 + cube(std::min(x, 1.0)) * (er / 2.8 - 1);
    double radiated = (1 + 0.047 * er) * 160 * square(pi * height / z0) * growth / eeff;
    if (x == 1) {
        const quasi_static_line line = substrate.microstrip_analysis(
            c0 / (4 * h * std::sqrt(er)), {arm.section.width, er, h, 40 * h, substrate.metal_thickness()});
        radiated = std::max(57.14286 * er * square(pi * knee / line.z0) / line.eeff, 1e-6);
    }
    // Dividing by the efficiency adds the power lost to surface waves. The cap keeps the
    // conductance from exceeding the arm's own admittance.
    return std::min(radiated / (x <= 1 ? radiation_efficiency(x, er, at_knee) : 1.16 * at_knee), 1 / z0);
}

}  // namespace pellam
