#pragma once

#include "elements/core/spectral/shielded_strips.h"

#include <array>

namespace pellam {

/// The working frequency, in the forms that the solver needs.
struct sda_frequency {
    /// Below 100 kHz the solver works at 100 kHz.
    explicit sda_frequency(double hertz);

    double ghz;
    double k0;  ///< 1/m
    double omega_eps0;
    double omega_mu0;
};

/// The free-space wavenumber to the solver's own digits, on which its results depend.
constexpr double sda_wavenumber(double ghz)
{
    return 20.959411 * ghz;
}

/// How one spectral term varies across one layer, with gamma^2 = alpha^2 + beta^2 - k^2 of either sign.
/// The defaults are those of an absent layer.
struct layer_term {
    double gamma2 = 1;
    double gamma_tanh = 0;       ///< gamma tanh(gamma h)
    double tanh_over_gamma = 0;  ///< tanh(gamma h) / gamma
};

/// One term of the Fourier series across the box.
struct spectral_term {
    double alpha;  ///< 1/m, across the box
    double s;      ///< alpha^2 + beta^2
    std::array<layer_term, 4> layers;
};

/// The two layers on one side of the strips.
struct stack_side {
    std::size_t inner;
    std::size_t outer;
    double sign;
};

inline constexpr stack_side below_strips{1, 0, +1};
inline constexpr stack_side above_strips{2, 3, -1};

/// The Green's function of one term, in the frame in which it is diagonal, with its weight in the sums.
struct green_term {
    double along;     ///< for a source along the term's direction of travel, (alpha, beta)
    double across;    ///< for a source at right angles to it
    double coupling;  ///< the TM value less the TE value
};

/// Terms are counted from 0.
double spectral_alpha(const shielded_strips& structure, std::size_t n);
/// A term that is constant across the box counts half.
double spectral_share(const shielded_strips& structure, std::size_t n);

spectral_term sda_layer_function(const shielded_strips& structure, const sda_frequency& f, double beta2,
                                 std::size_t n);

green_term sda_green_term(const shielded_strips& structure, const sda_frequency& f,
                          const spectral_term& term);

}  // namespace pellam
