/*
 * Finds the resistance and inductance of a group of bond wires bent in half circles. It works out
 * one wire first, with its image in the ground plane and its skin effect, then divides the
 * resistance by the count and passes the single inductance on to be shared with mutual coupling.
 */
#include "elements/lines/lange/bond_wires.h"

#include "elements/core/errors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pellam {

namespace {

struct straight_fit {
    double slope;
    double offset;
};

/// Grover's tables for a wire beside another over a ground plane, in ten straight pieces from 0 to 1.
using piecewise_fit = std::array<straight_fit, 10>;

// clang-format off
constexpr piecewise_fit far_apart{{
    {0.975, 0},      {0.925, 0.005},  {0.878, 0.0144}, {0.83, 0.0288},  {0.785, 0.0468},
    {0.743, 0.0678}, {0.704, 0.0912}, {0.667, 0.1171}, {0.632, 0.1451}, {0.601, 0.173}}};
constexpr piecewise_fit close_together{{
    {0.499, 1.0},    {0.498, 1.0001}, {0.492, 1.0013}, {0.486, 1.0031}, {0.477, 1.0067},
    {0.466, 1.0122}, {0.455, 1.0188}, {0.446, 1.0251}, {0.432, 1.0363}, {0.42, 1.0471}}};
// clang-format on

double look_up(const piecewise_fit& fit, double x)
{
    // An x of 0.25 stops at piece 2 and gives 0.878 * 0.25 + 0.0144 = 0.2339; x above 1 stays on
    // the last piece.
    std::size_t piece = 0;
    while (piece + 1 < fit.size() && x > static_cast<double>(piece + 1) / 10)
        ++piece;
    return fit[piece].slope * x + fit[piece].offset;
}

}  // namespace

wire_impedance lange_ms_bond_wires(bond_wires wires, double span, double h, double f)
{
    reject_if(wires.count < 0, "The number of bond wires cannot be negative");
    if (wires.count == 0)
        return {0, 0};

    // Gold, at 2.43902 micro-ohm cm, in products formed in double: results depend on these digits.
    constexpr double four_rho = 9.756080000000001e-08;  // ohm m
    constexpr double rho_1e7 = 0.24390200000000004;     // the skin depth at 1 Hz is sqrt(rho 1e7) / (2 pi)
    const double d = wires.diameter;
    const double length = pi * span / 2;
    const double dc = four_rho * length / (pi * d * d);
    // The wire diameter in skin depths; the floor of 1 Hz keeps f = 0 from dividing by zero.
    const double depths = d / (std::sqrt(rho_1e7 / std::max(f, 1.0)) / two_pi);
    // At 2.9384 depths the factor is 0.7346 + 0.2654 = 1, so the two branches meet without a step.
    const double resistance = depths > 2.9384 ? (0.25 * depths + 0.2653999924659729) * dc : dc;

    // The field inside the wire counts 0.25 for uniform current and shrinks once the wire is more
    // than four skin depths thick.
    const double internal = f >= 1000 ? std::min(1 / depths, 0.25) : 0.25;
    const double to_surface = std::hypot(d / 2, length);
    const double to_image = std::hypot(2 * h, length);
    const double g = std::log(4 * h / d * (to_surface + length) / (to_image + length)) +
                     (d / 2 - 2 * h) / length + internal;
    const double single = 2e-7 * (to_image + g * length - to_surface);
    return {resistance / wires.count, lange_ms_multiwire_bond_inductance(single, wires, length, h)};
}

double lange_ms_multiwire_bond_inductance(double single, bond_wires wires, double length, double h)
{
    // Eight wires share the inductance of six, though their resistance is divided by eight.
    const int n = std::min(wires.count, 6);
    if (n <= 1)
        return single;

    // The fit is in picohenries per mil.
    constexpr std::array<double, 7> spread{0, 0, 0, 0.308, 0.621, 0.906, 1.18};
    const double s = wires.pitch;
    const double rho = 2 * (length / 8 + h) / s;
    // Either branch looks up an argument of at most 1, as the tables require.
    const double shape = rho <= 1 ? std::log(rho) - look_up(far_apart, rho)
                                  : std::log(2 * length / s) - look_up(close_together, 1 / rho);
    const double mutual = 5.08 * (shape + s / length);
    // Each of n wires sees n - 1 others, hence the mean weight (n - 1) / n.
    const double coupling = (n - 1) * mutual / n - 2.54 * spread.at(static_cast<std::size_t>(n));
    const double total = single / n + coupling * 1e-12 * length * 39370.079;
    return std::max(std::min(total, single), single / n);
}

}  // namespace pellam
