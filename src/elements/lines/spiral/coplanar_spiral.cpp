#include "elements/lines/spiral/coplanar_spiral.h"

#include "elements/core/errors.h"

#include <algorithm>
#include <cmath>

namespace pellam {

namespace {

using std::log;
using std::pow;

bool has_whole_turns(const square_spiral& s)
{
    return s.turns == std::floor(s.turns);
}

/// A half turn takes as much room as a whole one.
double inner_side(const square_spiral& s)
{
    const double rings = std::ceil(s.turns);
    return s.side - 2 * rings * s.width - (2 * rings - 2) * s.spacing;
}

const square_spiral& checked(const square_spiral& s)
{
    require(std::floor(2 * s.turns) == 2 * s.turns, "Number of turns should be integer multiple of 0.5");
    reject_if(inner_side(s) <= (has_whole_turns(s) ? s.width + s.spacing : 0),
              "The size of the inductor cannot accommodate the number of turns.");
    require_valid(s.turns <= 10000, "N", s.turns);
    return s;
}

/// Turn i, counted from the outside and from 1.
double turn_length(const square_spiral& s, double i)
{
    return 4 * s.side - (8 * i - 3) * s.width - (8 * i - 7) * s.spacing;
}

/// All but the innermost turn. Their lengths fall in equal steps.
double outer_turns_length(const square_spiral& s)
{
    const double count = std::ceil(s.turns) - 1;
    return count * turn_length(s, (count + 1) / 2);
}

double last_turn_length(const square_spiral& s)
{
    const double i = std::ceil(s.turns);
    return has_whole_turns(s) ? turn_length(s, i)
                              : 2 * s.side - (4 * i - 2) * s.width - (4 * i - 4) * s.spacing;
}

double fill_ratio(const square_spiral& s)
{
    return (s.side - inner_side(s)) / (s.side + inner_side(s));
}

/// The mean of the three fits of Mohan et al.: current sheet, modified Wheeler, and monomial.
double inductance_without_ground(const square_spiral& s)
{
    const double n = s.turns;
    const double p = fill_ratio(s);
    const double mean = (s.side + inner_side(s)) / 2;
    const double spacing = s.spacing / mean;
    const double for_spacing = (n - 1) * (0.5 * square(spacing / p) + 0.178 * spacing / n +
                                          0.0833 * spacing * (s.width + s.spacing) / mean);
    const double sheet =
        n * n * 2 * mu0 * mean / pi *
        (log(2.067 / p) + 0.178 * p + 0.125 * p * p + for_spacing - log(1 + s.thickness / s.width) / n);
    const double wheeler = n * n * 2.9405307237600463e-6 * mean / (1 + 2.75 * p);
    const double monomial = 0.00162e-9 * pow(1e6 * s.side, -1.21) * pow(1e6 * s.width, -0.147) *
                            pow(1e6 * mean, 2.4) * pow(n, 1.78) * pow(1e6 * s.spacing, -0.03);
    return (sheet + wheeler + monomial) / 3;
}

/// By duality, from the capacitances of the spiral's ring in free space and against the ground plane.
double inductance_over_ground(const square_spiral& s, double h)
{
    const double pitch = s.width + s.spacing;
    const double inner = (inner_side(s) - s.spacing) / 2;
    const double outer = (s.side + s.spacing) / 2;
    const double area = outer * outer - inner * inner;
    const double span = outer + inner;

    const auto elastance = [](double eps, double patch) { return 1 / (eps * std::sqrt(8 * pi * patch)); };
    constexpr double patch_eps = 7.658872461705001e-12;
    const double kappa = 0.49425 * std::exp(-fill_ratio(s) / 0.12253) + 0.90571;
    const double mean_radius = 4.0 / 3 * (outer * inner + inner * inner + outer * outer) / span;
    const double slots = elastance(patch_eps, s.width * pitch) - elastance(patch_eps, pitch * pitch);
    const double free_space = 1 / (elastance(kappa * eps0, area) + slots / (s.turns * span / pitch) -
                                   1 / (1.112650055975658e-10 * mean_radius));
    const double to_ground = eps0 * area * s.width / (pitch * h);

    // For widely spaced turns the fit runs through zero, so it is held at its value for h = 0.
    const double m = std::max(1.3461 - 0.6592 * std::exp(0.2918 * h / s.width - 0.6139 * h / pitch), 0.6869);
    return 4.450600224214474e-17 * square(s.turns * span) /
           pow(pow(to_ground, m) + pow(free_space, m), 1 / m);
}

/// Between neighbouring turns, and from each whole turn to the bridge.
double series_capacitance(const square_spiral& s)
{
    return eps0 * (s.thickness * outer_turns_length(s) / s.spacing +
                   std::floor(s.turns) * s.width * s.bridge_width / s.bridge_height);
}

/// The resistance of a bar over its DC value, by the fit of Pettenpaul et al. to Haefner's measurements.
double crowding_factor(double x, double aspect)
{
    if (x < 2.5)
        return 1 + 0.0122 * pow(x, 3 + 0.01 * x * x);
    return 0.43093 * x / (1 + 0.041 * pow(aspect, 1.19)) +
           (1.1147 + 1.2868 * x) / (1.2296 + 1.287 * cube(x)) + 0.0035 * pow(std::max(aspect - 1, 0.0), 1.8);
}

coplanar_piece strip_in_opening(const coplanar_medium& medium, double width, double opening)
{
    return cpw_quasistatic_line(medium, opening, width / opening);
}

}  // namespace

coplanar_spiral::coplanar_spiral(const square_spiral& spiral, const coplanar_medium& medium)
    : spiral_(checked(spiral)),
      length_(outer_turns_length(spiral) + last_turn_length(spiral) + spiral.width / 2 + spiral.clearance),
      inductance_(medium.grounded ? inductance_over_ground(spiral, medium.h)
                                  : inductance_without_ground(spiral)),
      series_capacitance_(series_capacitance(spiral)),
      turn_(strip_in_opening(medium, spiral.width, spiral.width + 2 * spiral.clearance)),
      feed_(strip_in_opening(medium, spiral.width, spiral.side + 2 * spiral.clearance))
{}

/// The mean of two estimates: the crowding fit, and a current that dies away from one face.
double coplanar_spiral::resistance(double rho, double f) const
{
    const double w = spiral_.width;
    const double t = spiral_.thickness;
    if (t == 0 || rho == 0)
        return 0;
    const double delta = classical_skin_depth(rho, f);
    const double crowded = crowding_factor(std::sqrt(2 * f * mu0 * w * t / rho), w / t) / t;
    const double skin = 1 / (delta * -std::expm1(-t / delta));
    return rho * length_ / w * (crowded + skin) / 2;
}

chain_matrix coplanar_spiral::spiral_cpw_network(double rho, double f) const
{
    const double omega = two_pi * f;
    const complex coil{resistance(rho, f), omega * inductance_};
    const complex series = coil / (1.0 + 1i * omega * series_capacitance_ * coil);

    const double side_capacitance = turn_.capacitance(f) * spiral_.side;
    const bool half_turn = spiral_.turns == 0.5;
    const double c1 = half_turn ? side_capacitance / 4 : 2 * side_capacitance;
    const double c2 = half_turn ? c1 : c1 / std::sqrt(spiral_.turns + 1);

    const double index = std::sqrt(feed_.eeff(f));
    const chain_matrix feed =
        line_section(index / (c0 * feed_.capacitance(f)), {0, omega * index / c0 * spiral_.clearance});
    return feed * chain_matrix::shunt({0, omega * c1}) * chain_matrix::series(series) *
           chain_matrix::shunt({0, omega * c2}) * feed;
}

}  // namespace pellam
