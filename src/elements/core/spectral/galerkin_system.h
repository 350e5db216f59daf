#pragma once

#include "elements/core/matrix.h"
#include "elements/core/spectral/basis_transforms.h"
#include "elements/core/spectral/green_function.h"

namespace pellam {

/// Galerkin's method in the spectral domain, for one structure at one frequency. The matrix is singular
/// where the trial effective permittivity x is that of a mode.
class galerkin_system {
public:
    galerkin_system(shielded_strips structure, double f);

    const shielded_strips& structure() const { return structure_; }
    const sda_frequency& frequency() const { return frequency_; }
    const basis_layout& layout() const { return layout_; }
    const real_matrix& transforms() const { return transforms_; }
    /// Where the modes can lie: just inside the permittivities of the layers, absent ones included.
    permittivity_range bounds() const { return {1.00001 * eps_.lower, 0.99999 * eps_.upper}; }
    double beta(double x) const { return frequency_.k0 * std::sqrt(x); }

    real_matrix sda_assemble_matrix(double x) const;
    /// The characteristic function.
    double sda_determinant(double x) const;
    /// The number of positive eigenvalues, which steps by one at each mode however close the modes lie.
    int positive_pivots(double x) const;

private:
    /// What one spectral term contributes between longitudinal (z) and transverse (x) functions.
    struct block_values {
        double zz;
        double xz;
        double xx;
    };

    void add_term(real_matrix& lower_triangle, std::size_t n, block_values values) const;
    green_term green(double beta2, std::size_t n) const;
    void sda_asymptotic_tails(double x);

    shielded_strips structure_;
    sda_frequency frequency_;
    basis_layout layout_;
    permittivity_range eps_;
    real_matrix transforms_;
    /// Beyond these terms the Green's function hardly depends on beta, so the rest are summed once, as the
    /// coefficients of 1, beta and beta^2.
    std::size_t exact_terms_;
    std::array<real_matrix, 3> tails_;
};

}  // namespace pellam
