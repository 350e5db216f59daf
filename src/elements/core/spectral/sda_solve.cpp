#include "elements/core/spectral/sda_solve.h"

#include "elements/core/errors.h"
#include "elements/core/spectral/galerkin_system.h"
#include "elements/core/spectral/modal_quantities.h"

#include <algorithm>
#include <cmath>

namespace pellam {

namespace {

/// A first value, and the others each half way from the last to a guess at where the modes gather.
root_list first_starts(const sda_problem& problem, permittivity_range bounds,
                       std::span<const line_mode> neighbours)
{
    const std::size_t n = problem.structure.strips.size();
    root_list starts;
    if (n >= 4 && neighbours.size() == n) {
        for (const line_mode& mode : neighbours)
            starts.push_back(mode.eeff + static_cast<double>(n + 1) * 0.002);
        return starts;
    }

    double first = bounds.at(0.9);
    double guess = bounds.at(0.5);
    if (is_coplanar(problem.kind)) {
        first = bounds.at(0.7);
        guess = bounds.at(0.8);
    } else if (problem.kind == medium::layered || problem.kind == medium::layered_slot) {
        const layer_stack& layers = problem.structure.layers;
        first = bounds.at(0.8);
        guess = bounds.at(0.8 * layers[1].h / (layers[0].h + layers[1].h));
    }
    for (starts.push_back(first); starts.size() < n;)
        starts.push_back((guess + starts.back()) / 2);
    return starts;
}

/// Spread evenly over the upper half of the range.
root_list second_starts(std::size_t n, permittivity_range bounds)
{
    if (n == 1)
        return {bounds.at(0.7)};
    if (n == 2)
        return {bounds.at(0.8), bounds.at(0.6)};
    root_list starts;
    for (std::size_t i = 0; i < n; ++i)
        starts.push_back(bounds.at(0.9 - 0.4 * static_cast<double>(i) / static_cast<double>(n - 1)));
    return starts;
}

/// Closer together than this, the roots of a Muller run cannot be trusted.
bool well_separated(root_list roots)
{
    std::ranges::sort(roots);
    return std::ranges::adjacent_find(roots, [](double a, double b) { return b - a <= 1e-4 * b; }) ==
           roots.end();
}

/// Muller's method goes first because it passes over the modes of the box, which counting does not.
/// Counting separates modes however close they lie. The scan is the last resort. A set of roots stands
/// only if its modes carry independent currents and power: one that holds a mode of the box does not,
/// and the next search is tried.
std::optional<coupled_lines> find_modes(const galerkin_system& system, const sda_problem& problem,
                                        std::span<const line_mode> neighbours)
{
    const std::size_t n = problem.structure.strips.size();
    const formulation_kind formulation = problem.structure.formulation;
    const bool on_strips = formulation == formulation_kind::impedance;
    const permittivity_range bounds = system.bounds();
    const characteristic_function determinant = [&](double x) { return system.sda_determinant(x); };
    const auto muller = [&](const root_list& starts) {
        return sda_find_root(determinant, starts,
                             {on_strips ? bounds.lower : fastest_slot_mode, bounds.upper},
                             problem.tolerances);
    };
    const auto lines_of = [&](const std::optional<root_list>& roots) -> std::optional<coupled_lines> {
        return roots ? sda_line_matrices(system, *roots, problem.surface_resistance) : std::nullopt;
    };
    // Muller's roots, unless two of them are too close to be trusted.
    const auto separated = [](std::optional<root_list> roots) {
        return roots && well_separated(*roots) ? roots : std::nullopt;
    };

    // Roots of the first run that lie too close together go straight to counting.
    const auto first = muller(first_starts(problem, bounds, neighbours));
    if (!first || well_separated(*first)) {
        if (auto lines = lines_of(first))
            return lines;
        if (auto lines = lines_of(separated(muller(second_starts(n, bounds)))))
            return lines;
    }

    if (on_strips)
        if (auto lines =
                lines_of(bisect_on_count([&](double x) { return system.positive_pivots(x); }, n, bounds)))
            return lines;

    root_list starts = sda_bracket_root(determinant, n, bounds, formulation);
    std::ranges::reverse(starts);
    return lines_of(separated(muller(starts)));
}

}  // namespace

coupled_lines sda_solve(const sda_problem& problem, double f, std::span<const line_mode> neighbours)
{
    const galerkin_system system(problem.structure, f);
    const auto [lower, upper] = system.bounds();
    require(lower < upper && std::isfinite(upper - lower), root_not_found);

    auto lines = find_modes(system, problem, neighbours);
    require(lines.has_value(), root_not_found);
    lines->frequency = f;
    return *lines;
}

coupled_lines carried_to(coupled_lines lines, double f)
{
    const double ratio = lines.frequency >= 1 ? sda_frequency(f).ghz / (lines.frequency * 1e-9) : 1;
    for (line_mode& mode : lines.modes) {
        mode.conductor_attenuation *= std::sqrt(ratio);
        mode.dielectric_attenuation *= ratio;
    }
    lines.frequency = f;
    return lines;
}

}  // namespace pellam
