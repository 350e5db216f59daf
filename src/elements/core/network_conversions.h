#pragma once

#include "elements/core/chain_matrix.h"
#include "elements/core/matrix.h"

// Scattering parameters are those of power waves. A nearly singular network, such as a through at DC, is
// regularised rather than refused.

namespace pellam {

/// The impedance to which each port is referred, in ohm.
using port_references = small_vector<complex>;

complex_matrix y_to_s_complex_ref(const complex_matrix& y, const port_references& z);
complex_matrix s_to_y_complex_ref(const complex_matrix& s, const port_references& z);
chain_matrix s_to_abcd_complex_ref(const complex_matrix& s, const port_references& z);

/// A three-port whose det(I + z0 Y) is 1e-12 or less is moved off it; with `y_to_s_complex_ref`, only one
/// below 1e-12.
complex_matrix y_to_s(const complex_matrix& y, double z0);
complex_matrix s_to_y(const complex_matrix& s, double z0);
/// For one- and two-ports.
complex_matrix z_to_s(const complex_matrix& z, double z0);

/// Gives the larger of the two parts of z the magnitude v, and keeps its sign.
complex replace_dominant_component(complex z, double v);

}  // namespace pellam
