#pragma once

#include "elements/core/coplanar_lines.h"
#include "elements/junctions/junction_element.h"

namespace pellam {

/// A T network whose shunt capacitance is that of a length of line.
struct step_circuit {
    double L1 = 0;  ///< H, at port 1
    double L2 = 0;  ///< H, at port 2
    coplanar_piece line{};
    double length = 0;  ///< m

    double capacitance(double f) const { return length * line.capacitance(f); }
};

/// An abrupt change of cross-section.
class step final : public junction_element {
public:
    /// Coplanar: [W1, G1, W2, G2]. Otherwise: [W1, W2, D], where D is the distance between the edges of the
    /// two strips on one side, or `centred_step`.
    step(const parameter_list& parameters, Substrate& substrate) : junction_element(parameters, substrate, 2)
    {}

    /// Whether, at the last frequency, a planar guide was wider than its wavelength and so beyond the model.
    bool wavelength_exceeded() const { return wavelength_exceeded_; }

private:
    void set_up_coplanar() override;
    void set_up_planar() override;
    complex_matrix coplanar_network(double f) const override;
    complex_matrix planar_network(double f) override;

    step_circuit strips_;
    step_circuit grounds_;
    double offset_ = 0;
    bool widths_swapped_ = false;  ///< port 1 is on the narrow side
    bool wavelength_exceeded_ = false;
};

}  // namespace pellam
