#pragma once

#include "elements/core/spectral/shielded_strips.h"
#include "elements/core/substrate.h"

#include <vector>

// The two ways into the spectral-domain solver, from a substrate and the lines on it.

namespace pellam {

/// From the outer edges of the outer strips to the side walls, in metres. 0 leaves it to the solver.
struct wall_distances {
    double left = 0;
    double right = 0;
};

/// Up to 20 parallel strips, from left to right, and how they are to be solved.
struct strip_description {
    std::vector<double> widths;
    std::vector<double> gaps;  ///< one fewer than the widths
    wall_distances walls{};
    int nbasis = 5;  ///< basis functions per strip
    int nsum = 700;  ///< spectral terms
    double relerror = 1e-7;
    double step = 0.01;
    /// Solved once, at this frequency or 100 MHz, and scaled to any other. If negative, solved at each.
    double reference_frequency = -1;
    wall_kind slot_walls = wall_kind::electric;  ///< strips always have electric walls
};

/// The static mode fills both blocks. At a frequency only the second is written.
void sda_setup_lines(const Substrate& substrate, loss_mode mode, const strip_description& lines,
                     coupled_blocks& blocks);

/// One line on a layered medium, solved in full at the substrate's current frequency.
void sda_single_line(const Substrate& substrate, loss_mode mode, double width, wall_distances walls,
                     line_blocks& blocks);

}  // namespace pellam
