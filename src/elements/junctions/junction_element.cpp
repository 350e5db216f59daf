/*
 * Sets a junction up by its medium, then computes its network frequency by frequency. Setup drops
 * the old arms and lets the derived class describe new ones. Each frequency refreshes every arm's
 * line first, because the derived class's network is computed after that.
 */
#include "elements/junctions/junction_element.h"

#include <utility>

namespace pellam {

junction_element::junction_element(parameter_list parameters, Substrate& substrate, std::size_t ports)
    : distElement(substrate, ports), parameters_(std::move(parameters))
{}

void junction_element::setup_static()
{
    arms_.clear();
    // Emptied so that the first layered frequency after a new setup becomes the reference.
    z0_record_.clear();
    if (is_coplanar(medium_))
        set_up_coplanar();
    else if (medium_ == medium::microstrip || medium_ == medium::stripline || medium_ == medium::layered)
        set_up_planar();
    else
        throw std::domain_error(unsupported_medium);
}

void junction_element::add_arm(strip section)
{
    junction_arm& arm = arms_.emplace_back(junction_arm{section});
    substrate_.static_line_parameters(section, arm.line);
}

complex_matrix junction_element::network_at(double f)
{
    for (junction_arm& arm : arms_)
        substrate_.line_parameters_at(f, arm.section, arm.line);
    if (medium_ == medium::layered)
        check_frequency_range();
    return is_coplanar(medium_) ? coplanar_network(f) : planar_network(f);
}

/// A planar waveguide stands in for a layered line only while the line's impedance does not rise.
void junction_element::check_frequency_range()
{
    if (z0_record_.empty())
        for (const junction_arm& arm : arms_)
            z0_record_.push_back(arm.line.second.z0);
    // Equality passes, so the frequency that made the record is accepted: against a recorded 50
    // ohms, 50 passes and 50.1 is rejected.
    for (std::size_t k = 0; k < arms_.size(); ++k)
        reject_if(arms_[k].line.second.z0 > z0_record_[k],
                  "frequency outside the model range for the current setup. Use a smaller frequency range");
}

}  // namespace pellam
