#pragma once

#include "elements/core/coplanar_lines.h"
#include "elements/core/matrix.h"

#include <array>

namespace pellam {

/// What lies between one port and the centre of a junction.
struct arm_reactances {
    double L;  ///< H, in series
    double C;  ///< F, to ground at the port; a side arm's may be negative
};

/// The fitted circuit of three coplanar arms between grounds that are all equally far apart. Arms a and b
/// form the through line, and c is the side arm.
class coplanar_junction {
public:
    coplanar_junction() = default;
    coplanar_junction(const coplanar_medium& medium, std::array<double, 3> widths, double spacing);

    std::array<arm_reactances, 3> cpw_junction_lc(double f) const;

private:
    std::array<coplanar_piece, 3> lines_{};
    std::array<double, 3> inductance_{};
    std::array<double, 3> length_{};  ///< m of each arm's line that make up the whole capacitance
    std::array<double, 3> share_{};   ///< of that capacitance, at each port
};

/// The admittance matrix of inductors that meet in one node. At 0 Hz it gives that of 1 Hz.
complex_matrix star_network(std::span<const arm_reactances> arms, double f);

/// The fringe capacitance of a step in a parallel-plate guide, in units of its permittivity times its
/// width. `ratio` is that of the lower height to the greater.
double step_fringe(double ratio);

}  // namespace pellam
