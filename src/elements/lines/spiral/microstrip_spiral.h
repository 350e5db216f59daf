#pragma once

#include "elements/core/chain_matrix.h"
#include "elements/core/substrate.h"
#include "elements/lines/spiral/spiral_segments.h"

#include <vector>

namespace pellam {

/// A spiral on microstrip: a pi section for each straight segment, with a corner between each two.
class microstrip_spiral {
public:
    microstrip_spiral(const rectangular_spiral& spiral, double thickness, const Substrate& substrate);

    chain_matrix spiral_ms_network(double surface_resistance, double f) const;

private:
    struct inductor {
        double length;  ///< m
        double own;     ///< H: self-inductance, and the mutual inductance of the other segments
        double image;   ///< H: the mutual inductance of the currents in the ground plane
    };

    /// F/m, at each end of a pi section or across it.
    struct capacitances {
        double alone;
        double one_neighbour;
        double two_neighbours;
        double mutual;
    };

    inductor inductances_of(std::size_t k, const std::vector<spiral_segment>& segments) const;
    capacitances capacitances_at(double f) const;
    chain_matrix corner(double omega) const;

    const Substrate& substrate_;
    microstrip strip_;
    double spacing_;
    std::vector<inductor> inductors_;
};

/// Raises the shunt capacitances of the equivalent pi section by a factor, for the overpass.
chain_matrix spiral_two_port_matrix(const chain_matrix& chain, double overpass);

}  // namespace pellam
