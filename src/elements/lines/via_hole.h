#pragma once

#include "elements/core/element.h"

namespace pellam {

/// A plated hole from the strip down to the ground plane. The one element that stores an impedance.
class ViaHole final : public distElement {
public:
    /// [D, DG]: the diameters at the top and at the ground. A DG that is not positive is taken as D.
    /// An `option` of exactly 0 adds the conductor's internal reactance.
    ViaHole(const parameter_list& parameters, Substrate& substrate, double option);

    void setup_static() override;

private:
    complex_matrix network_at(double f) override;
    complex via_hole_impedance(double f) const;
    double radiation_resistance(double f) const;

    double diameter_;
    bool internal_reactance_;
    double height_ = 0;
    double inductance_ = 0;
};

}  // namespace pellam
