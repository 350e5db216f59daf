#pragma once

#include "elements/core/spectral/root_search.h"
#include "elements/core/spectral/shielded_strips.h"
#include "elements/core/substrate.h"

#include <span>

namespace pellam {

inline constexpr const char* root_not_found = "Root not found due to machine numerical limitation";

struct sda_problem {
    shielded_strips structure;
    medium kind;  ///< says where to start looking
    search_tolerances tolerances;
    double surface_resistance;  ///< ohm, of the strips and of the shield
};

/// All the modes at f, one for each strip, or a domain error. The modes found at a neighbouring
/// frequency, if given, help the search along.
coupled_lines sda_solve(const sda_problem& problem, double f, std::span<const line_mode> neighbours = {});

/// The same modes at another frequency. Only their losses change, by the usual powers of the frequency.
coupled_lines carried_to(coupled_lines lines, double f);

}  // namespace pellam
