#pragma once

#include "elements/core/spectral/shielded_strips.h"

#include <functional>
#include <optional>
#include <vector>

namespace pellam {

using characteristic_function = std::function<double(double)>;
using root_list = std::vector<double>;

struct search_tolerances {
    int iteration_limit;  ///< evaluations per root
    double relerror;
    double step;  ///< the relative distance of the first trial points from the start value
};

/// One root for each start value, by Muller's method with deflation. Nothing if any search fails.
/// Roots that lie close together may come back as duplicates, or not be roots at all.
std::optional<root_list> sda_find_root(const characteristic_function& f, const root_list& starts,
                                       permittivity_range range, search_tolerances tolerances);

/// Scans downwards for `count` sign changes, ever more finely, and answers the upper ends of their
/// brackets as start values. It guesses at those that it does not find.
root_list sda_bracket_root(const characteristic_function& f, std::size_t count, permittivity_range range,
                           formulation_kind formulation);

/// The `count` highest places where `roots_above(x)`, which counts them up to a constant, takes a step.
/// Nothing when it takes fewer.
std::optional<root_list> bisect_on_count(const std::function<int(double)>& roots_above, std::size_t count,
                                         permittivity_range range);

/// The lower end of the search in the admittance form, where a mode can be faster than light.
inline constexpr double fastest_slot_mode = 0.1;

}  // namespace pellam
