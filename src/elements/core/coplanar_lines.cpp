/*
 * Finds static line constants by conformal mapping: each region adds a capacitance 2 eps0
 * K(k)/K(k') for its own modulus k. Both public routines first count the substrate as air, then
 * weight its share by er. The second replaces the open space above with a rectangle under a plate,
 * unfolded through sn.
 */
#include "elements/core/coplanar_lines.h"

#include "elements/core/elliptic.h"

#include <cmath>

namespace pellam {

namespace {

/// The modulus of the substrate's side of a line whose strip is k of its outer width b.
double substrate_modulus(const coplanar_medium& medium, double b, double k)
{
    // With b = h and k = 0.5, q is 0.785 and the modulus is 0.570 over a ground plane, 0.464
    // without.
    const double q = pi / 4 * b / medium.h;
    return medium.grounded ? std::tanh(q * k) / std::tanh(q) : std::sinh(q * k) / std::sinh(q);
}

struct rectangle_map {
    double quarter_period;  ///< K(k)
    double k_prime;
};

/// The map that unfolds a rectangle of that aspect ratio, K(k)/K(k') = aspect/2, by inverting Hilberg.
rectangle_map unfold_rectangle(double aspect)
{
    const auto modulus = [](double exponent) {
        const double e = std::exp(exponent) / 2;
        return square((e - 1) / (e + 1));
    };
    const auto complement = [](double k) { return std::sqrt((1 - k) * (1 + k)); };

    if (1 / aspect >= 100)
        return {complete_elliptic_integral(0), 1};
    // The inverse is applied to whichever ratio is at least 1, so a narrow rectangle yields k'
    // first. At aspect 2 both branches give 0.7071.
    if (aspect < 2) {
        const double k_prime = modulus(two_pi / aspect);
        return {complete_elliptic_integral(complement(k_prime)), k_prime};
    }
    // Once k rounds to 1, K(k) comes from aspect/2 K(k') with K(0) = pi/2: aspect 100 gives 78.5.
    const double k = aspect >= 100 ? 1 : modulus(pi * aspect / 2);
    return {k == 1 ? aspect / 2 * 1.570796326794897 : complete_elliptic_integral(k), complement(k)};
}

}  // namespace

coplanar_piece cpw_quasistatic_line(const coplanar_medium& medium, double b, double k)
{
    const double q = pi / 4 * b / medium.hu;
    // A cover 20 substrate heights up or more is ignored: plain k is the limit of the tanh ratio
    // as q nears 0.
    const double above = 1 / kk_ratio(medium.hu < 20 * medium.h ? std::tanh(q * k) / std::tanh(q) : k);
    const double in_substrate = 1 / kk_ratio(substrate_modulus(medium, b, k));
    const double in_air = above + (medium.grounded ? in_substrate : 1 / kk_ratio(k));
    return {medium.er, 1 + (medium.er - 1) * in_substrate / in_air, 2 * eps0 * in_air};
}

quasi_static_line cpw_conformal_line_parameters(const coplanar_medium& medium, strip line, double height,
                                                double span)
{
    const auto capacitance = [](double k) { return 2 * eps0 / elliptic_ratio_hilberg(k); };
    const rectangle_map map = unfold_rectangle(span / height);
    // Puts x = span / 2 at u = K, where sn reaches 1.
    const double scale = span / 2 / map.quarter_period;
    const auto unfolded = [&](double x) { return jacobi_sn_cn_dn(x / scale, square(map.k_prime)).sn; };

    const double b = line.outer_width();
    const double k = line.width / b;
    const double under_plate = capacitance(unfolded(line.width / 2) / unfolded(line.width / 2 + line.gap));
    const double in_substrate = capacitance(substrate_modulus(medium, b, k));
    const double in_air = under_plate + (medium.grounded ? in_substrate : capacitance(k));
    const double total = in_air + (medium.er - 1) * in_substrate;
    return {total / in_air, 1 / (c0 * std::sqrt(in_air * total))};
}

}  // namespace pellam
