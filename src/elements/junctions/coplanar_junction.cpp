/*
 * Models a coplanar tee as three series inductors that meet in one node, with a capacitor to
 * ground at each port. The constructor does the frequency-independent work: inductances,
 * equivalent lengths and capacitance shares. `cpw_junction_lc` then needs only the lines'
 * capacitances at f, and `star_network` turns its result, or any such list of arms, into an
 * admittance matrix.
 */
#include "elements/junctions/coplanar_junction.h"

#include "elements/core/errors.h"

#include <algorithm>
#include <cmath>

namespace pellam {

namespace {

double lesser_over_greater(double a, double b)
{
    return std::min(a, b) / std::max(a, b);
}

/// The same as `step_fringe`, for the corner where a gap turns into another.
double corner_fringe(double u)
{
    return u + 2 / pi * (std::log((u + 1 / u) / 4) + (1 / u - u) * std::atan(u));
}

// The fits take the strips' widths as fractions of the ground spacing: a through arm's own, that of the
// arm facing it, and the side arm's.

double through_inductance_factor(double own, double facing, double side)
{
    return (1.05 + 0.35 * own) *
           (1 - square(side) * ((0.46 - 0.055 * facing) - (0.586 - 0.41 * facing) * own));
}

double side_inductance_factor(double a, double b, double side)
{
    // t weights the wider through arm and 1 - t the narrower, so exchanging a and b changes
    // nothing. A side ratio of 0.5 gives t = 0.986.
    const double t = 0.711 + 1.101 * square(side);
    return (0.667 - 0.511 * side) - (std::min(a, b) * (1 - t) + std::max(a, b) * t) * (0.434 - 0.374 * side);
}

double through_capacitance_share(double own, double facing, double side)
{
    return (0.387 - 0.032 * facing) + (0.33 - 0.033 * facing) * cube(side) +
           own * ((0.443 - 0.025 * facing) + (0.572 * facing - 0.222) * cube(side));
}

}  // namespace

coplanar_junction::coplanar_junction(const coplanar_medium& medium, std::array<double, 3> widths,
                                     double spacing)
{
    const double ra = widths[0] / spacing;
    const double rb = widths[1] / spacing;
    const double rc = widths[2] / spacing;
    const auto line = [&](double ratio) { return cpw_quasistatic_line(medium, spacing, ratio); };
    lines_ = {line(ra), line(rb), line(rc)};

    inductance_ = {through_inductance_factor(ra, rb, rc), through_inductance_factor(rb, ra, rc),
                   side_inductance_factor(ra, rb, rc)};
    // Until here `inductance_` holds bare factors. As (eta0 eps0)^2 is 1/c^2, dividing by the air
    // capacitance gives henries per metre, which half the spacing turns into henries.
    for (std::size_t k = 0; k < 3; ++k)
        inductance_[k] *= spacing / 2 * square(eta0 * eps0) / lines_[k].air_capacitance;

    // Between two gaps the fringe is taken over the mean of their lines' C' G / (2 eps0).
    const double ga = (spacing - widths[0]) / 2;
    const double gb = (spacing - widths[1]) / 2;
    const double gc = (spacing - widths[2]) / 2;
    // Equal gaps make no step. `step_fringe` tends to 0 there but would evaluate infinity minus
    // infinity; `corner_fringe` is finite at 1 and needs no such guard.
    const double ab = ga == gb ? 0 : 0.5 * step_fringe(lesser_over_greater(ga, gb));
    const double ac = 1.8 * corner_fringe(lesser_over_greater(ga, gc));
    const double bc = 1.8 * corner_fringe(lesser_over_greater(gb, gc));
    length_ = {(ga * (ab + ac) + 1.1 * spacing) / 4, (gb * (ab + bc) + 1.1 * spacing) / 4,
               gc * (ac + bc) / 4};

    share_ = {through_capacitance_share(ra, rb, rc), through_capacitance_share(rb, ra, rc)};
    // The remainder goes to the side arm, so the port capacitances add up to the total. With all
    // three ratios at 0.5 the shares are 0.629, 0.629 and -0.259.
    share_[2] = 1 - share_[0] - share_[1];
}

std::array<arm_reactances, 3> coplanar_junction::cpw_junction_lc(double f) const
{
    double total = 0;
    for (std::size_t k = 0; k < 3; ++k)
        total += length_[k] * lines_[k].capacitance(f);
    const auto arm = [&](std::size_t k) { return arm_reactances{inductance_[k], share_[k] * total}; };
    return {arm(0), arm(1), arm(2)};
}

complex_matrix star_network(std::span<const arm_reactances> arms, double f)
{
    const double omega = two_pi * (f == 0 ? 1.0 : f);
    small_vector<double> b;
    double total = 0;
    for (const arm_reactances& arm : arms) {
        reject_if(omega * arm.L == 0, "Error encountered in calculating inductance of CPW/GCPW");
        total += b.emplace_back(1 / (omega * arm.L));
    }
    // The common node is eliminated. Three equal arms without capacitance give -2b/3 on the
    // diagonal and b/3 elsewhere, so each row sums to zero.
    return complex_matrix::generate(arms.size(), arms.size(), [&](std::size_t i, std::size_t j) {
        return complex(0, b[i] * b[j] / total + (i == j ? omega * arms[i].C - b[i] : 0));
    });
}

double step_fringe(double ratio)
{
    // The ratio must lie strictly between 0 and 1; 0.5 gives 0.250.
    const double x = ratio;
    return ((x + 1 / x) * std::log((1 + x) / (1 - x)) - 2 * std::log(4 / (1 / x - x))) / pi;
}

}  // namespace pellam
