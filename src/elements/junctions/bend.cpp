/*
 * Hands a bend's three dimensions and its lines to `bend_network`. On coplanar media one section
 * serves both ports, so the front and back arms are the same; elsewhere each port has its own.
 */
#include "elements/junctions/bend.h"

namespace pellam {

bend::bend(const parameter_list& parameters, Substrate& substrate, bend_option option)
    : junction_element(parameters, substrate, 2), geometry_(unpack<3>(parameters)), bend_option_(option)
{}

void bend::set_up_coplanar()
{
    add_arm(coplanar_section_of(geometry_, bend_option_));
}

void bend::set_up_planar()
{
    const auto [W1, W2, modes] = geometry_;
    add_arm({W1});
    add_arm({W2});
}

complex_matrix bend::network(double f) const
{
    return bend_network(substrate_, bend_option_, geometry_, arms_.front().line, arms_.back().line, f);
}

}  // namespace pellam
