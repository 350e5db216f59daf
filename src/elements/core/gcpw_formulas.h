#pragma once

#include "elements/core/line_block.h"
#include "elements/core/metal_stack.h"

// The grounded coplanar line in closed form. Lengths are in metres and attenuations in nepers per metre;
// h is the height of the substrate and hu that of the cover above it.

namespace pellam {

struct coplanar_section {
    double width;
    double gap;
    double thickness = 0;

    /// From ground edge to ground edge.
    double outer_width() const { return width + 2 * gap; }
};

/// The modulus of a strip of half width a between grounds at +-b, seen against a plane at distance h.
double backed_modulus_ratio(double a, double b, double h);

/// The thin strip that is equivalent to a thick one, seen against a plane at `height` through `er`.
coplanar_section thickness_corrected_widths(coplanar_section section, double height, double er);

/// By conformal mapping, with the widths corrected for the thickness.
quasi_static_line gcpw_z0_eeff(coplanar_section section, double h, double hu, double er);
/// The impedance of the same line without its dielectric.
double gcpw_air_z0(coplanar_section section, double h, double hu);

/// By Wheeler's incremental inductance: how far `line.air_z0` moves when every surface grows a little.
double gcpw_conductor_attenuation(coplanar_section section, double h, double hu,
                                  const element_vector_set& line, conductor_state conductor);

double dielectric_attenuation(double er, double eeff, double tand, double f);

/// A coplanar line on a slab of height h, with one plane h1 above it and one h2 below the slab.
quasi_static_line gcpw_quasi_static(coplanar_section section, double h, double h1, double h2, double er);

struct dispersive_line : quasi_static_line {
    double radiation_attenuation = 0;
};

/// The line at f, from its quasi-static values, by the fit of Hasnain, Dienes and Whinnery.
dispersive_line cpw_dispersion(coplanar_section section, double h, double er, double f,
                               quasi_static_line line);

}  // namespace pellam
