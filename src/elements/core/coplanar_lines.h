#pragma once

#include "elements/core/substrate.h"

// Thin coplanar lines by conformal mapping, with or without a ground plane beneath. Lengths in metres.

namespace pellam {

struct coplanar_medium {
    bool grounded;
    double er;
    double h;
    double hu;

    /// Without a cover on the card, one is assumed too far up to matter.
    static coplanar_medium of(const Substrate& substrate)
    {
        return {substrate.medium() == medium::grounded_cpw, substrate.er(), substrate.h(),
                substrate.cover_height_or(20)};
    }
};

/// A piece of line in the equivalent circuit of a discontinuity, with a simple law of dispersion.
struct coplanar_piece {
    double er = 1;
    double static_eeff = 1;
    double air_capacitance = 0;  ///< F/m

    double eeff(double f) const { return er - (er - static_eeff) / (1 + square(f / 2e11)); }
    /// F/m
    double capacitance(double f) const { return eeff(f) * air_capacitance; }
};

/// A strip of width k b between grounds that are b apart.
coplanar_piece cpw_quasistatic_line(const coplanar_medium& medium, double b, double k);

/// The line under a plate that spans it at `height` and is `span` long across it.
quasi_static_line cpw_conformal_line_parameters(const coplanar_medium& medium, strip line, double height,
                                                double span);

}  // namespace pellam
