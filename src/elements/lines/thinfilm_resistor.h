#pragma once

#include "elements/core/element.h"
#include "elements/lines/thinfilm_cpw_line.h"

namespace pellam {

/// RB in ohms per square, or in micro-ohm centimetres. On the coplanar media it is always the latter.
enum class resistance_mode { sheet = 1, bulk = 2 };

/// A resistive film as the strip of a line: a distributed resistor.
class thinfilm_resistor_sub final : public distElement {
public:
    /// [W, P, RB, T, G]
    thinfilm_resistor_sub(const parameter_list& parameters, Substrate& substrate, resistance_mode mode);

    void setup_static() override;

private:
    complex_matrix network_at(double f) override;
    double film_resistance() const;
    per_metre_values line_values(double f) const;

    strip section_{};
    double length_ = 0;
    double rb_ = 0;
    double thickness_ = 0;
    resistance_mode resistance_mode_;
    double resistance_ = 0;  ///< ohm/m
    line_blocks line_;
};

}  // namespace pellam
