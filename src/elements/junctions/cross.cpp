/*
 * Builds a four-port cross: on coplanar media from the fitted circuit of a tee, elsewhere through
 * `cross_ms_network` with four separate arms. Set-up must come first, since the networks use the
 * junction, arms and mode count it stores.
 */
#include "elements/junctions/cross.h"

#include "elements/junctions/planar/planar_junctions.h"

namespace pellam {

void cross::set_up_coplanar()
{
    const auto [W1, W3, Y] = unpack<3>(parameters_);
    reject_if(substrate_.er() < 1, permittivity_below_one);
    junction_ = {coplanar_medium::of(substrate_), {W1, W1, W3}, Y};
    equal_widths_ = W1 == W3;
}

/// The circuit of a tee, with its side arm twice.
complex_matrix cross::coplanar_network(double f) const
{
    auto [a, b, side] = junction_.cpw_junction_lc(f);
    // With equal widths the four ports should carry equal capacitance, but the tee's fit gives its
    // side arm a different share.
    if (equal_widths_)
        side.C = a.C;
    return star_network(std::array{a, b, side, side}, f);
}

void cross::set_up_planar()
{
    const auto [W1, W2, W3, W4, modes] = unpack<5>(parameters_);
    for (const double width : {W1, W2, W3, W4})
        add_arm({width});
    modes_ = std::max(truncated_count(modes), 1);
}

complex_matrix cross::planar_network(double f)
{
    return cross_ms_network(substrate_, arms_, modes_, f);
}

}  // namespace pellam
