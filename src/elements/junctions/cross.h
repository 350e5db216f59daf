#pragma once

#include "elements/junctions/coplanar_junction.h"
#include "elements/junctions/junction_element.h"

namespace pellam {

/// Two lines that cross.
class cross final : public junction_element {
public:
    /// Coplanar: [W1, W3, Y], with ports 1 and 2 on the line of width W1, and 3 and 4 on the other.
    /// Otherwise: [W1, W2, W3, W4, higher modes], with the ports in order around the junction.
    cross(const parameter_list& parameters, Substrate& substrate) : junction_element(parameters, substrate, 4)
    {}

private:
    void set_up_coplanar() override;
    void set_up_planar() override;
    complex_matrix coplanar_network(double f) const override;
    complex_matrix planar_network(double f) override;

    coplanar_junction junction_;
    bool equal_widths_ = false;
    int modes_ = 1;
};

}  // namespace pellam
