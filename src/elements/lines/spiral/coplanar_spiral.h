#pragma once

#include "elements/core/chain_matrix.h"
#include "elements/core/coplanar_lines.h"

namespace pellam {

/// Lengths in metres.
struct square_spiral {
    double side;   ///< outer
    double turns;  ///< a multiple of 0.5
    double width;
    double spacing;
    double bridge_height;  ///< of the conductor that leads out over the turns
    double bridge_width;
    double clearance;  ///< to the ground, which is also the length of each feed line
    double thickness;
};

/// A square spiral in an opening of the coplanar ground: a lumped pi section between two feed lines.
class coplanar_spiral {
public:
    /// Throws a domain error when the turns do not fit.
    coplanar_spiral(const square_spiral& spiral, const coplanar_medium& medium);

    /// For a conductor of that resistivity, in ohm metres.
    chain_matrix spiral_cpw_network(double rho, double f) const;
    double inductance() const { return inductance_; }

private:
    double resistance(double rho, double f) const;

    square_spiral spiral_;
    double length_;
    double inductance_;
    double series_capacitance_;
    coplanar_piece turn_;
    coplanar_piece feed_;
};

}  // namespace pellam
