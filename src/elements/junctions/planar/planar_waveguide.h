#pragma once

#include "elements/core/substrate.h"

// The planar waveguide model: a strip is a parallel-plate guide with magnetic side walls, somewhat wider
// than the strip and filled with its effective permittivity. Lengths in metres.

namespace pellam {

inline constexpr const char* planar_media_only = "Model is implemented in MICROSTRIP and STRIPLINE only";

struct junction_arm {
    strip section;
    line_blocks line{};
};

/// The substrate as one dielectric between a strip and its ground.
struct planar_medium {
    medium kind;
    double er;
    double h;
    double hu;

    /// A stripline is half as high as its ground spacing. A layered medium is averaged by height.
    static planar_medium of(const Substrate& substrate);
};

struct planar_guide : quasi_static_line {
    double width;
};

/// It narrows towards the strip as the frequency rises.
planar_guide microstrip_guide(const junction_arm& arm, double h, double f);
planar_guide stripline_guide(const junction_arm& arm, const planar_medium& planar);
planar_guide layered_guide(const junction_arm& arm, const planar_medium& planar);

/// Where the first higher mode of a guide starts to propagate, in hertz.
double higher_mode_cut_off(double width, double eeff);

}  // namespace pellam
