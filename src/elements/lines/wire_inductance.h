#pragma once

#include <cmath>

namespace pellam {

/// The mutual inductance in henries of two parallel filaments side by side, after Grover. With the
/// distance taken as a wire's radius, it is that wire's external self-inductance. Lengths in metres.
inline double filament_mutual_inductance(double distance, double length)
{
    if (length == 0)
        return 0;
    const double x = distance / length;
    return 2e-7 * length * (std::asinh(1 / x) - std::sqrt(1 + x * x) + x);
}

/// A flat bridge or post of that width counts as a round wire of a quarter of it in radius.
inline double bridge_inductance(double width, double length)
{
    return filament_mutual_inductance(width / 4, length);
}

}  // namespace pellam
