/*
 * Models an abrupt change of width in a coplanar or planar line. For coplanar lines the set-up
 * computes one T circuit for the strip and one for the grounds, and at each frequency their
 * elements are summed and turned into an admittance matrix. For planar lines the set-up stores the
 * wide arm before the narrow one and remembers whether they were swapped, which planar_network
 * passes on to step_ms_network.
 */
#include "elements/junctions/step.h"

#include "elements/junctions/coplanar_junction.h"
#include "elements/junctions/planar/planar_step.h"

#include <algorithm>
#include <cmath>

namespace pellam {

namespace {

/// The step in the strip, between grounds at their mean distance.
step_circuit cpw_step_equivalent_circuit(const coplanar_medium& medium, strip side1, strip side2)
{
    if (side1.width == side2.width)
        return {};
    const double b = (side1.outer_width() + side2.outer_width()) / 2;
    const auto line = [&](double width) { return cpw_quasistatic_line(medium, b, width / b); };
    const double narrow = std::min(side1.width, side2.width);
    double wide = std::max(side1.width, side2.width);
    // Keeps the ratio off 1 for a tiny step: 100 and 100.2 um are treated as 100 and 100.5 um.
    if (narrow / wide >= 0.995)
        wide = 1.005 * narrow;

    // The mean lies close to the wide side: widths of 2 and 1 give a = 0.065 and a mean of 1.93.
    const double a = 0.6 * (1 - std::pow(narrow / wide, 1.0 / 6));
    const double mean = (1 - a) * wide + a * narrow;
    const double length = 0.7 * step_fringe((b - wide) / (b - narrow)) * (b - mean) / 2;

    const double inductance = step_fringe(narrow / wide) * square(eta0 * eps0) /
                              line(narrow).air_capacitance * narrow / 2 * 0.45 * (1 + 0.15 * wide / narrow);
    // Shared between the sides as their inductances per length are.
    const double c1 = line(side1.width).air_capacitance;
    const double c2 = line(side2.width).air_capacitance;
    // Inductance per length goes as the inverse of the air capacitance, so each side is weighted
    // with the other's.
    return {inductance * c2 / (c1 + c2), inductance * c1 / (c1 + c2), line(mean), length};
}

/// The step in the grounds, beside a strip of the mean width.
step_circuit ground_step_circuit(const coplanar_medium& medium, strip side1, strip side2)
{
    const auto [closer, farther] = std::minmax({side1.outer_width(), side2.outer_width()});
    // Distances within 0.1 % count as no step, and the negation also catches a NaN ratio.
    if (!(closer / farther < 0.999))
        return {};
    const double width = (side1.width + side2.width) / 2;
    const double k = (width / closer + width / farther) / 2;
    // Makes width + 2 * gap equal to width / k, so that the line has the ratio k.
    const double gap = (1 - k) * width / (2 * k);
    // With equal strips this is the only series inductance, and without it the denominator in
    // step_cpw_network would be zero.
    constexpr double inductance = 5e-15;
    return {inductance, inductance, cpw_quasistatic_line(medium, width + 2 * gap, k),
            0.2 * gap * step_fringe((closer - width) / (farther - width))};
}

complex_matrix step_cpw_network(const step_circuit& strips, const step_circuit& grounds, double f)
{
    const double omega = two_pi * f;
    const double b = omega * (strips.capacitance(f) + grounds.capacitance(f));
    const double x1 = omega * (strips.L1 + grounds.L1);
    const double x2 = omega * (strips.L2 + grounds.L2);
    // At 1 Hz, which also stands in for DC, the network is turned by j and so becomes real.
    const complex y = (f == 1 ? 1.0 : -1i) / (x1 + x2 - x1 * x2 * b);
    return {{(1 - x2 * b) * y, -y}, {-y, (1 - x1 * b) * y}};
}

}  // namespace

void step::set_up_coplanar()
{
    const auto [W1, G1, W2, G2] = unpack<4>(parameters_);
    reject_if(substrate_.er() < 1, permittivity_below_one);
    strips_ = cpw_step_equivalent_circuit(coplanar_medium::of(substrate_), {W1, G1}, {W2, G2});
    grounds_ = ground_step_circuit(coplanar_medium::of(substrate_), {W1, G1}, {W2, G2});
}

complex_matrix step::coplanar_network(double f) const
{
    return step_cpw_network(strips_, grounds_, f == 0 ? 1.0 : f);
}

void step::set_up_planar()
{
    const auto [W1, W2, D] = unpack<3>(parameters_);
    offset_ = D;
    widths_swapped_ = W2 > W1;
    // The wide arm must come first, as planar_network takes the arms by position.
    add_arm({std::max(W1, W2)});
    add_arm({W1 == W2 ? 0.9995 * W2 : std::min(W1, W2)});  // the formulas need some step
}

complex_matrix step::planar_network(double f)
{
    const planar_step_result result =
        step_ms_network(substrate_, {arms_[0], arms_[1], offset_, widths_swapped_}, f);
    wavelength_exceeded_ = result.wavelength_exceeded;
    return abcd_to_y(result.chain);
}

}  // namespace pellam
