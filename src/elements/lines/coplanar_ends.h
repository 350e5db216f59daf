#pragma once

#include "elements/core/gcpw_formulas.h"
#include "elements/core/substrate.h"

#include <optional>

// A coplanar line does not end where its metal does: the end acts as a little more line. Lengths in metres.

namespace pellam {

/// An open end that faces the ground across `end_gap`.
class cpw_open_end {
public:
    cpw_open_end(strip line, double end_gap, const Substrate& substrate);

    /// The line that leads to the end, thin and uncovered, at f.
    quasi_static_line line_at(double f) const;
    double cpw_end_length_extension(double f) const;

private:
    coplanar_section section_;
    double h_;
    double er_;
    quasi_static_line static_line_;
    std::optional<double> air_capacitance_;  ///< F; none when the end gap is too wide to matter
};

double cpw_short_end_length(strip section, quasi_static_line line, double f);

}  // namespace pellam
