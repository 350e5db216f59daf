#pragma once

#include <optional>

// K is the complete elliptic integral of the first kind, k its modulus, and k' = sqrt(1 - k^2).

namespace pellam {

/// K(k')/K(k) by Hilberg's closed form, good to 3e-6. It has finite end values at k = 0 and k = 1.
double kk_ratio(double k);

/// The same ratio, which also takes the end value where k is too small to tell k' from 1.
double elliptic_ratio_hilberg(double k);

/// K(k) by Hastings' polynomials (Abramowitz and Stegun 17.3.34), and 50 at k = 1.
double complete_elliptic_integral(double k);

/// The stand-in for K(k) in the radiation loss of a coplanar line. Nothing when |k| > 1.
std::optional<double> complementary_modulus(double k);

struct jacobi_functions {
    double sn;
    double cn;
    double dn;
};

/// By the arithmetic-geometric mean (Bulirsch). mc is the complementary parameter, k'^2.
jacobi_functions jacobi_sn_cn_dn(double u, double mc);

}  // namespace pellam
