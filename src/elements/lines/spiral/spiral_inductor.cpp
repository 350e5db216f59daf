/*
 * Checks the parameters of a spiral inductor and hands them to a coplanar or a microstrip model,
 * according to the medium. Set-up must come first: it builds one of the two models, and the
 * network at a frequency comes from whichever is present. The metal's loss is worked out here and
 * passed to the model at each frequency.
 */
#include "elements/lines/spiral/spiral_inductor.h"

#include <utility>

namespace pellam {

namespace {

constexpr const char* resistivity_without_thickness =
    "Encountered non-zero bulk resistivity and zero thickness value\n";

}  // namespace

MSRECI::MSRECI(parameter_list parameters, Substrate& substrate)
    : distElement(substrate, 2), parameters_(std::move(parameters))
{}

void MSRECI::setup_static()
{
    reject_if(medium_ == medium::stripline, "The SL Substrate is not defined for this type of device");
    require(medium_ == medium::microstrip || is_coplanar(medium_), unsupported_medium);
    substrate_.setup_metal_dc();
    if (medium_ == medium::microstrip)
        set_up_microstrip();
    else
        set_up_coplanar();
}

void MSRECI::set_metal(double thickness, double rb)
{
    // Both set-ups call this before their checks, which need the values left after the fallback.
    // An RB of 1.7 becomes 1.7e-8 ohm m.
    thickness_ = thickness == 0 ? substrate_.metal_thickness() : thickness;
    resistivity_ = rb * micro_ohm_cm;
}

void MSRECI::set_up_coplanar()
{
    const auto [D, N, W, S, HA, WA, SG, T, RB] = unpack<9>(parameters_);
    set_metal(T, RB);
    reject_if(substrate_.er() < 1, permittivity_below_one);
    reject_if(N <= 0, "Number of turns below model limit [>0.0]");
    // The coplanar model takes a conductor of no thickness as lossless, so without this check the
    // resistivity would be dropped silently.
    reject_if(thickness_ == 0 && coplanar_resistivity() > 0, resistivity_without_thickness);

    coplanar_medium surroundings = coplanar_medium::of(substrate_);
    surroundings.hu = 40 * surroundings.h;  // a cover is ignored
    coplanar_.emplace(square_spiral{D, N, W, S, HA, WA, SG, thickness_}, surroundings);
}

void MSRECI::set_up_microstrip()
{
    const auto [lead, a, b, N, W, S, T, RB, overpass] = unpack<9>(parameters_);
    set_metal(T, RB);
    overpass_ = overpass;
    reject_if(overpass <= 0, "Overpass coefficient below model limit [>0.0]");
    reject_if(substrate_.metal_thickness() > std::min(W, substrate_.h() / 2),
              " Conductor thickness exceeds model limit [T<0.5H, T/B<=0.25, T<W]");
    reject_if(resistivity_ > 0 && thickness_ <= 0, resistivity_without_thickness);
    microstrip_.emplace(rectangular_spiral{lead, a, b, N, W, S}, thickness_, substrate_);
}

double MSRECI::coplanar_resistivity() const
{
    // Surface resistance is resistivity over skin depth, so their product gives the resistivity
    // back.
    return resistivity_ != 0 ? resistivity_ : substrate_.surface_resistance() * substrate_.skin_depth();
}

double MSRECI::microstrip_surface_resistance(double f) const
{
    if (resistivity_ <= 0)
        return substrate_.surface_resistance();
    // The current fills the thinner of metal and skin depth. For 1.7e-8 ohm m and 1 um this is
    // 0.017 ohm at low frequency; at 10 GHz the skin depth is about 0.66 um and it is 0.026 ohm.
    return resistivity_ / std::min(thickness_, classical_skin_depth(resistivity_, f));
}

chain_matrix MSRECI::spiral_inductor_network(double f) const
{
    if (coplanar_)
        return coplanar_->spiral_cpw_network(coplanar_resistivity(), f);
    return spiral_two_port_matrix(microstrip_.value().spiral_ms_network(microstrip_surface_resistance(f), f),
                                  overpass_);
}

complex_matrix MSRECI::network_at(double f)
{
    // The substrate's surface resistance and skin depth are read without a frequency argument, so
    // it is given f first.
    substrate_.set_frequency(f);
    return abcd_to_y(spiral_inductor_network(f == 0 ? 1.0 : f));
}

}  // namespace pellam
