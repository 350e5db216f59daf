#pragma once

#include "elements/core/constants.h"

namespace pellam {

/// Gold wires in parallel. Lengths in metres.
struct bond_wires {
    int count;
    double diameter;
    double pitch;
};

struct wire_impedance {
    double resistance;  ///< ohm
    double inductance;  ///< H
};

/// Of half circles across `span`, on a substrate of height h. No wires have no impedance.
wire_impedance lange_ms_bond_wires(bond_wires wires, double span, double h, double f);

/// Of up to six wires, from that of one. It lies between those of no coupling and of full coupling.
double lange_ms_multiwire_bond_inductance(double single, bond_wires wires, double length, double h);

}  // namespace pellam
