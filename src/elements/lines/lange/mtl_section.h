#pragma once

#include "elements/core/line_block.h"
#include "elements/core/matrix.h"

namespace pellam {

/// A length of n coupled lines of equal width, as a 2n-port: first the near ends, then the far ends.
/// Its modes are those of one frequency, losses included, and serve at every other.
class mtl_section {
public:
    /// Below this frequency, in hertz, each line is a plain resistor.
    static constexpr double lowest_modal_frequency = 100;

    struct dc_values {
        double width;               ///< m
        double surface_resistance;  ///< ohm
        double middle_frequency;    ///< Hz, of the sweep
    };

    mtl_section(coupled_lines lines, double length, dc_values dc);

    std::size_t line_count() const { return lines_.modes.size(); }
    /// Without it the resistors are shorts, and have no admittance matrix.
    bool has_resistance() const { return dc_.surface_resistance * length_ != 0; }

    complex_matrix mtl_section_network(double f) const;

private:
    complex_matrix mtl_section_network_high(double f) const;
    complex_matrix resistor_network(double f) const;

    coupled_lines lines_;
    real_matrix inverse_voltage_;
    double length_;
    dc_values dc_;
};

}  // namespace pellam
