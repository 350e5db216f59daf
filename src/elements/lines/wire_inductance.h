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

/// The external self-inductance in henries of a bridge or post of that width, which counts as a round
/// wire of a quarter of it in radius, after Grover. Written with the logarithm, it has no finite value
/// for a length that is not positive, so that such a bridge is refused rather than taken as a short or
/// as a negative inductance. Lengths in metres.
inline double bridge_inductance(double width, double length)
{
    const double x = 0.25 * width / length;
    const double root = std::sqrt(x * x + 1);
    return 2e-7 * length * (std::log((root + 1) / x) + x - root);
}

}  // namespace pellam
