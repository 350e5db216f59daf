#pragma once

#include "elements/core/element.h"
#include "elements/lines/spiral/coplanar_spiral.h"
#include "elements/lines/spiral/microstrip_spiral.h"

#include <optional>

namespace pellam {

/// A rectangular spiral inductor. At 0 Hz it gives its network at 1 Hz.
class MSRECI final : public distElement {
public:
    /// Coplanar: [D, N, W, S, HA, WA, SG, T, RB]. Microstrip: [lead, a, b, N, W, S, T, RB, overpass].
    /// A thickness T or a resistivity RB of 0 leaves it to the substrate's metal.
    MSRECI(parameter_list parameters, Substrate& substrate);

    void setup_static() override;

private:
    complex_matrix network_at(double f) override;
    chain_matrix spiral_inductor_network(double f) const;
    void set_up_coplanar();
    void set_up_microstrip();
    void set_metal(double thickness, double rb);
    double coplanar_resistivity() const;
    double microstrip_surface_resistance(double f) const;

    parameter_list parameters_;
    double thickness_ = 0;    ///< m
    double resistivity_ = 0;  ///< ohm m
    std::optional<coplanar_spiral> coplanar_;
    std::optional<microstrip_spiral> microstrip_;
    double overpass_ = 1;
};

}  // namespace pellam
