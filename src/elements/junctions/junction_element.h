#pragma once

#include "elements/core/element.h"
#include "elements/junctions/planar/planar_waveguide.h"

#include <vector>

namespace pellam {

/// Where lines meet or change. On the coplanar media the network is a closed form. On microstrip,
/// stripline and the layered medium it comes from the planar waveguides that stand in for the strips.
class junction_element : public distElement {
public:
    void setup_static() final;

protected:
    junction_element(parameter_list parameters, Substrate& substrate, std::size_t ports);

    /// Has the substrate compute the line of one more arm, now and at every frequency.
    void add_arm(strip section);

    const parameter_list parameters_;
    std::vector<junction_arm> arms_;

private:
    virtual void set_up_coplanar() = 0;
    virtual void set_up_planar() = 0;
    virtual complex_matrix coplanar_network(double f) const = 0;
    virtual complex_matrix planar_network(double f) = 0;

    complex_matrix network_at(double f) final;
    void check_frequency_range();

    std::vector<double> z0_record_;  ///< the arms' impedances at the first frequency
};

}  // namespace pellam
