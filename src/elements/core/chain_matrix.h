#pragma once

#include "elements/core/constants.h"
#include "elements/core/matrix.h"

namespace pellam {

/// The ABCD matrix of a two-port. By default, a through connection.
struct chain_matrix {
    complex A = 1;
    complex B = 0;
    complex C = 0;
    complex D = 1;

    static chain_matrix series(complex impedance) { return {1, impedance, 0, 1}; }
    static chain_matrix shunt(complex admittance) { return {1, 0, admittance, 1}; }

    /// The same reciprocal two-port, entered from its other end.
    chain_matrix reversed() const { return {D, B, C, A}; }
    chain_matrix transposed() const { return {A, C, B, D}; }
    /// With B and C relative to a reference impedance.
    chain_matrix normalised(double z_ref) const { return {A, B / z_ref, C * z_ref, D}; }

    /// The cascade of `a` followed by `b`.
    friend chain_matrix operator*(const chain_matrix& a, const chain_matrix& b)
    {
        return {a.A * b.A + a.B * b.C, a.A * b.B + a.B * b.D, a.C * b.A + a.D * b.C, a.C * b.B + a.D * b.D};
    }
};

struct hyperbolic_pair {
    complex cosh;
    complex sinh;
};

/// cosh and sinh of one complex electrical length, for about the price of one of them.
hyperbolic_pair cosh_and_sinh(complex gl);

/// A uniform line of real impedance and complex electrical length gl = gamma * length.
chain_matrix line_section(double z0, complex gl);

/// The same for a complex impedance. The loss is capped at 380 dB, so that the matrix stays finite.
chain_matrix lossy_line_abcd(complex z0, complex gl);

/// A lossless T: series reactance, shunt susceptance, series reactance.
chain_matrix tee_section(double x1, double b, double x2);

/// The admittance matrix of a two-port. A series impedance below 1 nanoohm is taken as 1 nanoohm.
complex_matrix abcd_to_y(const chain_matrix& chain);

/// The chain matrix of the two-port whose admittance matrix is `y`.
chain_matrix chain_to_immittance_flat(const complex_matrix& y);

}  // namespace pellam
