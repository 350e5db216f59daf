/*
 * Gives the admittance matrices of two kinds of bridge on a coplanar line. setup_static must run
 * first: it checks the medium and works out what does not depend on frequency. network_at then
 * calls the airbridge_network of the class, which describes either a plain line section or two
 * open ends joined by posts and a crossing in air.
 */
#include "elements/lines/airbridge.h"

#include "elements/core/chain_matrix.h"
#include "elements/core/coplanar_lines.h"
#include "elements/lines/wire_inductance.h"

#include <cmath>

namespace pellam {

namespace {

/// A strip in air whose width is u times its height above the ground, after Wheeler and Hammerstad.
double air_strip_z0(double u)
{
    constexpr double free_space = 120 * pi;  // not eta0: results depend on it
    // The two formulas nearly meet at u = 1, with about 126 and 127 ohms.
    return u > 1 ? free_space / (u + 1.393 + 0.667 * std::log(u + 1.444)) : 60 * std::log(8 / u + u / 4);
}

}  // namespace

void airbridge::setup_static()
{
    require(is_coplanar(medium_), "Model is implemented in CPW  and GCPW only");
    reject_if(substrate_.er() < 1, permittivity_below_one);
}

complex_matrix airbridge::network_at(double f)
{
    // At 0 Hz the phases would vanish and the matrix entries would divide by zero.
    return airbridge_network(f == 0 ? 100.0 : f);
}

cpwbridge::cpwbridge(const parameter_list& parameters, Substrate& substrate) : airbridge(substrate)
{
    const auto [W, G, HA, WA, LA] = unpack<5>(parameters);
    section_ = {W, G};
    height_ = HA;
    covered_length_ = WA;
    span_ = LA;
}

void cpwbridge::setup_static()
{
    airbridge::setup_static();
    const double opening = section_.outer_width();
    // The tolerance accepts a bridge that just spans the opening despite rounding in W + 2G.
    reject_if(opening - span_ > 1e-12 * std::abs(opening),
              "Air bridge length should be larger or equal to W+2G");
    covered_line_ = cpw_conformal_line_parameters(coplanar_medium::of(substrate_), section_, height_, span_);
}

complex_matrix cpwbridge::airbridge_network(double f) const
{
    // A quarter wave, for example, gives self = 0 and transfer = j / z0.
    const double theta = covered_line_.beta(f) * covered_length_;
    const complex self{0, -1 / (covered_line_.z0 * std::tan(theta))};
    const complex transfer{0, 1 / (covered_line_.z0 * std::sin(theta))};
    return {{self, transfer}, {transfer, self}};
}

cpwcrossbridge::cpwcrossbridge(const parameter_list& parameters, Substrate& substrate) : airbridge(substrate)
{
    const auto [W, G, HA, GAP, D] = unpack<5>(parameters);
    section_ = {W, G};
    height_ = HA;
    end_gap_ = GAP;
    span_ = D;
}

void cpwcrossbridge::setup_static()
{
    airbridge::setup_static();
    end_.emplace(section_, end_gap_, substrate_);
    post_inductance_ = bridge_inductance(section_.width, end_gap_ + height_);
    span_z0_ = air_strip_z0(section_.width / height_);
}

complex_matrix cpwcrossbridge::airbridge_network(double f) const
{
    // Throws if setup_static has not run, since end_ is still empty then.
    const cpw_open_end& end = end_.value();
    const quasi_static_line line = end.line_at(f);
    // The open end acts as an open stub as long as its extension.
    const complex end_admittance{0, std::tan(line.beta(f) * end.cpw_end_length_extension(f)) / line.z0};
    const auto post =
        chain_matrix::series({0, two_pi * f * (end_gap_ * line.inductance() + post_inductance_)});
    const chain_matrix crossing = post * line_section(span_z0_, {0, two_pi * f / c0 * span_}) * post;

    // The crossing is symmetric, so A = D and its own self admittance is A / B, which is -A *
    // transfer.
    const complex transfer = -1.0 / crossing.B;
    const complex self = end_admittance - crossing.A * transfer;
    return {{self, transfer}, {transfer, self}};
}

}  // namespace pellam
