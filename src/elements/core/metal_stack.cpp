#include "elements/core/metal_stack.h"

#include "elements/core/constants.h"

#include <algorithm>
#include <cmath>

namespace pellam {

namespace {

struct working_layer {
    double rho = 0;
    double t = 0;
    double d = 0;  ///< skin depth
};

struct working_stack {
    std::array<working_layer, 3> layers{};
    std::size_t count = 0;
};

/// A layer without resistivity is left out when a resistive one follows it. At the end of the stack it is
/// empty, but still counts in the mean that gives the skin depth.
working_stack conducting_layers(std::span<const metal_layer> layers, double f)
{
    working_stack stack;
    std::size_t empty_at_end = 0;
    for (const auto& [rho, t] : layers) {
        if (rho > 0) {
            stack.layers.at(stack.count++) = {rho, t, classical_skin_depth(rho, f)};
            empty_at_end = 0;
        } else {
            ++empty_at_end;
        }
    }
    stack.count += empty_at_end;
    return stack;
}

/// Neighbours of one metal are one layer. The skin depths stay where they were.
void merge_equal_metals(working_stack& stack)
{
    auto& [top, middle, bottom] = stack.layers;
    if (top.rho == middle.rho && (bottom.rho == 0 || bottom.rho == top.rho)) {
        top.t = top.t + middle.t + bottom.t;  // summed from the top, like the thickness of the stack
        stack.count = 1;
    } else if (top.rho == middle.rho) {
        top.t += middle.t;
        middle = {bottom.rho, bottom.t, middle.d};
        stack.count = 2;
    } else if (bottom.rho != 0 && middle.rho == bottom.rho) {
        middle.t += bottom.t;
        stack.count = 2;
    }
}

double surface_resistance(const working_stack& stack)
{
    constexpr double as_good_as_infinite = 41.56166115;
    double weighted = 0;
    double thickness = 0;
    double x = 0;
    for (const auto& [rho, t, d] : std::span(stack.layers).first(stack.count)) {
        if (rho == 0)
            break;
        weighted += rho / d * t;
        thickness += t;
        x += std::min(2 * t / d, as_good_as_infinite);
    }
    return weighted / thickness * thin_sheet_factor(x);
}

using penetration = std::array<double, 3>;

/// What is left of one layer's skin depth carries on into the next, scaled to that metal.
double carried_over(double excess, const working_layer& from, const working_layer& into)
{
    return std::sqrt(into.rho / from.rho) * excess;
}

penetration penetration_from_top(const working_stack& stack)
{
    const auto& [top, middle, bottom] = stack.layers;
    if (top.d <= top.t)
        return {top.d, 0, 0};
    const double e = carried_over(top.d - top.t, top, middle);
    if (e <= middle.t || middle.rho == 0)
        return {top.t, e, 0};
    return {top.t, middle.t, std::min(carried_over(e - middle.t, middle, bottom), bottom.t)};
}

/// The third layer carries a skin of its own, which may reach up to meet the one from the top.
penetration with_penetration_from_bottom(const working_stack& stack, penetration from_top)
{
    const auto& [top, middle, bottom] = stack.layers;
    const auto [p1, p2, p3] = from_top;
    if (bottom.rho == 0 || bottom.d <= bottom.t - p3)
        return {p1, p2, p3 + bottom.d};
    if (p3 > 0)
        return {p1, p2, bottom.t};
    const double e2 = carried_over(bottom.d - bottom.t, bottom, middle);
    if (e2 <= middle.t - p2)
        return {p1, p2 + e2, bottom.t};
    if (p2 > 0)
        return {p1, middle.t, bottom.t};
    return {std::min(p1 + carried_over(e2 - middle.t, middle, top), top.t), middle.t, bottom.t};
}

double effective_skin_depth(const working_stack& stack)
{
    const auto [p1, p2, p3] = with_penetration_from_bottom(stack, penetration_from_top(stack));
    switch (stack.count) {
    case 1: return p1;
    case 2: return std::sqrt((square(p1) + square(p2)) / 2);
    // A power with the exponent rounded to double, rather than a cube root: results depend on it.
    default: return std::pow((cube(p1) + cube(p2) + cube(p3)) / 3, 0.3333333333333333);
    }
}

}  // namespace

conductor_state metal_stack_resistance(std::span<const metal_layer> layers, double f)
{
    working_stack stack = conducting_layers(layers, std::max(f, 1.0));
    if (stack.layers.front().rho == 0)
        return {};
    merge_equal_metals(stack);
    return {surface_resistance(stack), effective_skin_depth(stack)};
}

double roughness_factor(double roughness, double skin_depth)
{
    if (roughness == 0 || skin_depth <= 1e-12)
        return 1;
    return 1 + std::atan(1.4142136 * square(roughness / skin_depth)) / (pi / 2);
}

double thin_sheet_factor(double x)
{
    // (sinh x + sin x) / (cosh x - cos x) in half angles, where the denominator does not cancel at DC.
    const double sh = std::sinh(x / 2);
    const double s = std::sin(x / 2);
    const double numerator = sh * std::sqrt(1 + sh * sh) + s * std::cos(x / 2);
    const double denominator = sh * sh + s * s;
    if (denominator == 0)
        return numerator >= 0 ? 1e6 : 0;
    return numerator / denominator;
}

double classical_skin_depth(double resistivity, double f)
{
    return std::sqrt(resistivity * 1e7 / f) / rounded_two_pi;  // mu0 is 4 pi 1e-7
}

}  // namespace pellam
