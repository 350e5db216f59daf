#pragma once

#include "elements/core/matrix.h"
#include "elements/lines/lange/bond_wires.h"
#include "elements/lines/lange/lange_ms_lines.h"

namespace pellam {

/// Lengths in metres.
struct microstrip_lange {
    microstrip_fingers fingers;
    double feed_width;
    bond_wires wires;
    double first_mitre;  ///< degrees, above 0 and up to 90
    double second_mitre;
    double length;
};

enum class ms_network_mode { plain = 1, with_junctions = 2 };

/// The admittance matrix at f, from the two-ports of the even and the odd mode. Port 2 is coupled to
/// port 1, port 4 is its through, and port 3 is isolated. `whole` is a microstrip as wide as all the fingers.
complex_matrix lange_ms_network(const Substrate& substrate, const microstrip_lange& coupler,
                                const even_odd_lines& modes, quasi_static_line whole, double f,
                                ms_network_mode mode = ms_network_mode::plain);

}  // namespace pellam
