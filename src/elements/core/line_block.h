#pragma once

#include "elements/core/constants.h"
#include "elements/core/matrix.h"

#include <cmath>
#include <vector>

namespace pellam {

/// The cross-section of one line, in metres. Only the coplanar media have a gap.
struct strip {
    double width;
    double gap = 0;

    /// From ground edge to ground edge.
    double outer_width() const { return width + 2 * gap; }
};

/// A lossless line.
struct quasi_static_line {
    double eeff = 0;
    double z0 = 0;  ///< ohm

    /// rad/m
    double beta(double f) const { return std::sqrt(eeff) * (two_pi * f) / c0; }
    /// H/m
    double inductance() const { return std::sqrt(eeff) * z0 / c0; }
    /// F/m
    double capacitance() const
    {
        constexpr double z0_c0_floor = 1e-25;  // for a line of no impedance
        return std::sqrt(eeff) / (z0 * c0 + z0_c0_floor);
    }
};

/// The length in metres that is so many degrees long at f.
inline double physical_length(double degrees, double f, double eeff)
{
    return degrees * radians_per_degree * c0 / (std::sqrt(eeff) * two_pi * f);
}

struct line_constants {
    double R = 0;       ///< ohm/m
    double L = 0;       ///< H/m
    double G = 0;       ///< F/m: the shunt conductance over the angular frequency, tand C
    double C = 0;       ///< F/m
    double weight = 0;  ///< 0 when these constants describe the line, 1 when z0 and the attenuation do
};

/// What the substrate knows about one line.
struct element_vector_set : quasi_static_line {
    double conductor_attenuation = 0;   ///< Np/m
    double dielectric_attenuation = 0;  ///< Np/m
    line_constants constants{};
    double air_z0 = 0;     ///< ohm, without the dielectric: the conductor loss is reckoned from it
    double auxiliary = 0;  ///< a value that the element hands on to the line model of its medium

    double attenuation() const { return conductor_attenuation + dielectric_attenuation; }
    complex gamma(double f) const { return {attenuation(), beta(f)}; }
};

struct line_blocks {
    element_vector_set first;   ///< quasi-static and lossless
    element_vector_set second;  ///< at the substrate's current frequency
};

/// Which of the two blocks a line computation is for. The static one also starts off the second block.
enum class loss_mode { quasi_static, at_frequency };

struct line_mode {
    double eeff;
    double conductor_attenuation;   ///< Np/m
    double dielectric_attenuation;  ///< Np/m

    double attenuation() const { return conductor_attenuation + dielectric_attenuation; }
};

/// The modes of N coupled lines. In both matrices a row is a strip and a column is a mode.
struct coupled_lines {
    double frequency = 0;  ///< Hz, at which the attenuations hold
    std::vector<line_mode> modes;
    real_matrix impedance;  ///< ohm: the strip's voltage over its current
    real_matrix current;    ///< relative to the first strip's
};

struct coupled_blocks {
    coupled_lines first;   ///< as solved in the set-up
    coupled_lines second;  ///< at the substrate's current frequency
};

}  // namespace pellam
