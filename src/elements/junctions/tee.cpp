/*
 * Checks a tee's parameters once and then, at each frequency, gets its admittance matrix from a
 * star network for coplanar lines or from tee_ms_network for the other media.
 */
#include "elements/junctions/tee.h"

#include "elements/junctions/planar/planar_junctions.h"

namespace pellam {

void TEEC::set_up_coplanar()
{
    const auto [W1, W2, W3, Y] = unpack<4>(parameters_);
    reject_if(substrate_.er() < 1, "Dielectric constant must be greater or equal to 1.0.");
    require_valid(Y > 0, "Y", Y);
    require_valid(W1 < Y, "W1", W1);
    require_valid(W2 < Y, "W2", W2);
    require_valid(W3 < Y, "W3", W3);
    junction_ = {coplanar_medium::of(substrate_), {W1, W2, W3}, Y};
}

complex_matrix TEEC::coplanar_network(double f) const
{
    return star_network(junction_.cpw_junction_lc(f), f);
}

void TEEC::set_up_planar()
{
    const auto [W1, W2, W3, modes] = unpack<4>(parameters_);
    for (const double width : {W1, W2, W3})
        add_arm({width});
    // At least one higher mode is used: 0.9 truncates to 0 and becomes 1.
    modes_ = std::max(truncated_count(modes), 1);
}

complex_matrix TEEC::planar_network(double f)
{
    return tee_ms_network(substrate_, arms_, modes_, planes_, f);
}

}  // namespace pellam
