#pragma once

#include "elements/core/gcpw_formulas.h"
#include "elements/core/substrate.h"

namespace pellam {

struct per_metre_values {
    double R;  ///< ohm/m
    double L;  ///< H/m
    double G;  ///< S/m
    double C;  ///< F/m
};

/// A coplanar line without a ground plane, made of a film of that resistivity in ohm metres. This is
/// Heinrich's quasi-TEM model, in which R and L pass from uniform current to the skin effect.
per_metre_values thinfilm_cpw_line_model(const Substrate& substrate, coplanar_section section, double rho,
                                         double f);

}  // namespace pellam
