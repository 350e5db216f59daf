#pragma once

#include "elements/core/matrix.h"
#include "elements/core/spectral/shielded_strips.h"

#include <array>

namespace pellam {

/// J0, J1 and J2 of x >= 0 to about 1e-7: Abramowitz and Stegun 9.4.1 to 9.4.6, and the recurrence.
std::array<double, 3> bessel_j0_j1(double x);

/// How the basis functions are numbered: strip by strip the longitudinal ones, which have the edge
/// singularity, then strip by strip the transverse ones, which vanish at the edges.
struct basis_layout {
    explicit basis_layout(const shielded_strips& structure)
        : strips(structure.strips.size()), ne((structure.nbasis + 1) / 2), no(structure.nbasis / 2)
    {}

    std::size_t strips;
    std::size_t ne;  ///< longitudinal functions per strip
    std::size_t no;  ///< transverse functions per strip

    std::size_t longitudinal_count() const { return strips * ne; }
    std::size_t size() const { return strips * (ne + no); }
    std::size_t longitudinal(std::size_t strip, std::size_t m) const { return strip * ne + m; }
    std::size_t transverse(std::size_t strip, std::size_t m) const { return strips * ne + strip * no + m; }
};

/// The Fourier transforms of the basis: a row for each spectral term and a column for each function.
real_matrix sda_basis_transforms(const shielded_strips& structure);

}  // namespace pellam
