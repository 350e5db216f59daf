/*
 * Turns a bend's dimensions and port lines into a two-port admittance matrix at one frequency.
 * `bend_network` picks the model: coplanar options return early with a lumped corner between two
 * line halves, and the others first build a planar medium and a propagation constant. The closed
 * forms reduce the corner to an equivalent line, while the segmented and mode-matched ones check
 * their ranges and call a field solver. Only the mode-matched models read the second port's line.
 */
#include "elements/junctions/bend_network.h"

#include "elements/core/element.h"
#include "elements/core/network_conversions.h"
#include "elements/junctions/planar/contour_integral.h"
#include "elements/junctions/planar/mode_matching.h"

#include <algorithm>
#include <cmath>

namespace pellam {

namespace {

/// Just under 1 Hz at the least, so that the bend keeps an admittance matrix at DC.
double angular_frequency(double f)
{
    return std::max(two_pi * f, 6.28);
}

// Blends the root of the series and shunt terms with the line's own `gamma`; a stripline takes the
// latter alone. G is multiplied by omega here, so it is stored per unit of angular frequency. Both
// parts use the floored frequency.
complex propagation_constant(const element_vector_set& line, medium kind, double f)
{
    const double omega = angular_frequency(f);
    const auto [R, L, G, C, blend] = line.constants;
    const double weight = kind == medium::stripline ? 1 : blend;
    return (1 - weight) * std::sqrt(complex(R, omega * L) * complex(omega * G, omega * C)) +
           weight * line.gamma(omega / two_pi);
}

planar_medium bend_medium(const Substrate& substrate)
{
    planar_medium planar = planar_medium::of(substrate);
    if (planar.er <= 1.0001)
        planar.er = 1.001;
    // With no cover, one is placed 40 heights up, so the models that follow find a height above
    // zero.
    planar.hu = substrate.hu() == 0 ? 40 * planar.h : substrate.hu();
    return planar;
}

/// A line to the corner, the corner's excess capacitance, and a line on.
chain_matrix coplanar_bend(strip section, quasi_static_line line, bool mitered, double f)
{
    const double omega = angular_frequency(f);
    // The factor 1 - 2/pi ln 2 is 0.559, the value `corner_fringe` in the coplanar junction has
    // for equal gaps. With no gap the capacitance vanishes and a plain line remains.
    const double corner = 2 * section.gap * line.capacitance() * (1 - 2 / pi * std::numbers::ln2);
    const chain_matrix half =
        line_section(line.z0, {0, line.beta(omega / two_pi) * section.outer_width() / 2});
    return half * chain_matrix::shunt({0, omega * corner * (mitered ? 0.25 : 1)}) * half;
}

/// With Douville and James's optimal mitre.
double microstrip_corner_length(double width, const planar_medium& planar)
{
    const double x = width / planar.h;
    reject_if(x < 0.25, "Line width to substrate height ratio below model limit [.25]");
    // The mitre fraction is 0.984 at x = 0.25 and would pass 1 near x = 0.22, hence the limit
    // above. For x = 1 and er = 4 it is 0.689, d is 0.377 widths and the length 1.024 widths.
    const double mitre = 0.52 + 0.65 * std::exp(-1.35 * x);
    const double d = (2 * mitre - 1) * width;
    return 2 * (d + 0.293 * (width - d) * std::tanh(x) / (1 + 0.03 * (std::sqrt(planar.er) - 1)));
}

/// In widths, for a strip that is r ground spacings wide.
double stripline_corner_length(double r)
{
    // Below 0.2 the base r - 0.2 of the next fit is negative, and its fractional powers would be
    // NaN. The pieces meet at 0.56528 for r = 0.2 and at 0.7702 for r = 3.
    if (r <= 0.2)
        return 0.56528 + 0.023434 * (r - 0.2);
    if (r <= 3)
        return 0.56528 + 0.01369 * std::pow(r - 0.2, 0.77684) + 0.01443 * std::pow(r - 0.2, 2.42053);
    return 0.770175 + 0.155473 * (r - 3);
}

/// How far along each strip the mitre reaches, in widths.
double stripline_mitre_reach(double r)
{
    if (r < 0.2)
        return 1.267472 - 0.35041 * (r - 0.2);
    if (r <= 1.6)
        return polynomial(1.6 - r, {1.012, 0.08, 0.013, 0.043});
    // Continues the polynomial from 1.012 at r = 1.6 and reaches 0 at 14.25. It falls below 1 at r
    // = 1.75, from where the caller adds nothing for the mitre.
    return r <= 14.25 ? 0.884 + 0.08 * (3.2 - r) : 0;
}

double right_angle_length(double width, const planar_medium& planar)
{
    if (planar.kind == medium::microstrip)
        return microstrip_corner_length(width, planar);
    require(planar.kind == medium::stripline, planar_media_only);
    // For a stripline `planar.h` is half the ground spacing. A strip 2h wide has r = 1 and gets
    // 0.585 + 2 (1.074 - 1) = 0.733 widths of line.
    const double r = width / (2 * planar.h);
    return width * (stripline_corner_length(r) + 2 * std::max(stripline_mitre_reach(r) - 1, 0.0));
}

complex_matrix segmented_bend(const bend_geometry& geometry, const planar_medium& planar,
                              const line_blocks& line, double f)
{
    const auto [width, turn, mitre] = geometry;
    // The sign of the turn is dropped: -90 and 90 degrees give the same matrix.
    const double angle = std::abs(turn);
    require(planar.kind == medium::microstrip, "Required model option is available in MICROSTRIP only");
    // 10 and 170 degrees, to the last bit, so that either passes. The corner's outline grows as the
    // cotangent and the secant of the half angle, without bound towards 0 and 180 degrees.
    constexpr double least_angle = 0.17453292519943295;    // rad
    constexpr double greatest_angle = 2.9670597283903604;  // rad
    require(angle >= least_angle && angle <= greatest_angle,
            "Encountered arbitrary angle bend angle out of model range [10,170]Deg");
    require(mitre >= 0 && mitre <= 0.999, "Encountered bend mitre ratio out-of model range [0,0.999]");
    return segmented_bend_solver({{width}, line}, planar.h, angle, mitre, f);
}

complex_matrix mode_matched_bend(arrangement shape, const bend_geometry& geometry,
                                 const planar_medium& planar, const line_blocks& line1,
                                 const line_blocks& line2, double f)
{
    const auto [w1, w2, modes] = geometry;
    require(planar.kind == medium::microstrip || planar.kind == medium::stripline ||
                planar.kind == medium::layered,
            planar_media_only);
    complex_matrix y = bend_cross_tee({planar, shape, {{{w1}, line1}, {{w2}, line2}}, truncated_count(modes)},
                                      f, {.mode_cap = 8})
                           .reordered({1, 0});
    if (shape != arrangement::mirrored_pair || planar.kind != medium::microstrip)
        return y;

    // Half a width of line is added at each port.
    const complex gamma = propagation_constant(line1.second, planar.kind, f);
    // The ports have already been exchanged by `reordered`, so w2 belongs to the first and w1 to
    // the second. Both delays use the first line's gamma. They act on scattering parameters at 50
    // ohm, so the added lengths behave as 50 ohm line, and both conversions must keep that same
    // reference.
    const complex_matrix delay{{std::exp(-gamma * w2 / 2.0), 0}, {0, std::exp(-gamma * w1 / 2.0)}};
    return s_to_y(delay * y_to_s(y, 50) * delay, 50);
}

/// An arc of line, at the impedance of a curved parallel-plate guide.
chain_matrix radial_bend(const bend_geometry& geometry, double h, quasi_static_line line, complex gamma)
{
    const auto [width, inner_radius, angle] = geometry;
    reject_if(inner_radius < 0, "In the radial bend model the ri must exceed line width");
    reject_if(angle > pi, "Encountered radial bend angle out of model range [10,170]Deg");

    constexpr double rounded_eta0 = 377.0;  // results depend on this rounding
    const double radius = inner_radius + width / 2;
    const double guide = rounded_eta0 * h / (std::sqrt(line.eeff) * line.z0);
    // `guide` is the width of the parallel-plate guide with the line's impedance, and `inner` the
    // radius of its inner edge. If `guide` equals the strip's width, `inner` is the given inner
    // radius.
    const double inner = (std::sqrt((guide - width) * guide + square(radius)) + radius - guide) / 2;
    // This is the logarithm of outer over inner radius. The floor of 0.01 avoids a division by
    // zero for a sharp inner edge. With `inner` equal to `guide` it is ln 2, and the impedance
    // becomes 0.981 z0; for a wide arc it tends to z0.
    const double curvature = std::log(1 + 1 / std::max(0.01, inner / guide));
    return lossy_line_abcd(line.z0 * std::sqrt(2 * guide / ((2 * inner + guide) * curvature)),
                           gamma * radius * angle);
}

}  // namespace

strip coplanar_section_of(const bend_geometry& geometry, bend_option option)
{
    const auto [width, second, unused] = geometry;
    // A strip 2 wide between grounds 6 apart has gaps of 2.
    if (option == bend_option::coplanar_by_distance)
        return {width, (second - width) / 2};
    return {width, option <= bend_option::coplanar_mitered ? second : 0};
}

complex_matrix bend_network(const Substrate& substrate, bend_option option, const bend_geometry& geometry,
                            const line_blocks& line1, const line_blocks& line2, double f)
{
    using enum bend_option;
    const element_vector_set& line = line1.second;
    // This relies on the enumerators' order: all coplanar options are numbered from
    // `coplanar_by_distance` up.
    if (option >= coplanar_by_distance)
        return abcd_to_y(
            coplanar_bend(coplanar_section_of(geometry, option), line, option == coplanar_mitered, f));

    const planar_medium planar = bend_medium(substrate);
    const complex gamma = propagation_constant(line, planar.kind, f);
    switch (option) {
    case right_angle:
        return abcd_to_y(lossy_line_abcd(line.z0, gamma * right_angle_length(geometry.front(), planar)));
    case segmented: return segmented_bend(geometry, planar, line1, f);
    case mirrored_modes:
        return mode_matched_bend(arrangement::mirrored_pair, geometry, planar, line1, line2, f);
    case corner_modes: return mode_matched_bend(arrangement::two_arms, geometry, planar, line1, line2, f);
    case radial: return abcd_to_y(radial_bend(geometry, planar.h, line, gamma));
    default: throw std::domain_error("There is no such bend model");
    }
}

}  // namespace pellam
