#pragma once

#include "elements/junctions/coplanar_junction.h"
#include "elements/junctions/junction_element.h"
#include "elements/junctions/planar/mode_matching.h"

namespace pellam {

/// A through line from port 1 to port 2, with a side arm at port 3.
class TEEC final : public junction_element {
public:
    /// Coplanar: [W1, W2, W3, Y]. Otherwise: [W1, W2, W3, higher modes].
    TEEC(const parameter_list& parameters, Substrate& substrate, tee_planes planes = tee_planes::at_edges)
        : junction_element(parameters, substrate, 3), planes_(planes)
    {}

private:
    void set_up_coplanar() override;
    void set_up_planar() override;
    complex_matrix coplanar_network(double f) const override;
    complex_matrix planar_network(double f) override;

    coplanar_junction junction_;
    tee_planes planes_;
    int modes_ = 1;
};

}  // namespace pellam
