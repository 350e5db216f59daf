#include "elements/core/elliptic.h"

#include "elements/core/constants.h"

#include <array>
#include <cmath>

namespace pellam {

namespace {

constexpr double ratio_at_one = 0.07951527488430528;
constexpr double ratio_at_zero = 12.360939431396787;

double hilberg_ratio(double k, double k_prime)
{
    if (k == 1 || k_prime == 0)
        return ratio_at_one;
    if (k == 0)
        return ratio_at_zero;
    const bool small = k * k <= 0.5;
    const double s = std::sqrt(small ? k_prime : k);
    const double logarithm = std::log(2 * (1 + s) / (1 - s));
    return small ? logarithm / pi : pi / logarithm;
}

/// For 0 < mc.
jacobi_functions jacobi_by_descent(double u, double mc)
{
    struct means {
        double arithmetic;
        double geometric;
    };
    std::array<means, 13> ladder{};
    std::size_t rungs = 0;
    double c = 1;
    while (rungs < ladder.size()) {
        const auto [a, g] = ladder[rungs++] = {c, std::sqrt(mc)};
        c = (a + g) / 2;
        // The means close quadratically: once their gap is 3e-4 of a, c is within about 1e-8 of their
        // limit, and sn, cn and dn come out good to a few times 1e-8.
        if (std::abs(a - g) <= 0.0003 * a)
            break;
        mc = a * g;
    }

    const double sine = std::sin(u * c);
    const double cosine = std::cos(u * c);
    if (sine == 0)
        return {sine, cosine, 1};

    double a = cosine / sine;
    double dn = 1;
    c *= a;
    while (rungs-- > 0) {
        const auto [b, g] = ladder[rungs];
        a *= c;
        c *= dn;
        dn = (g + a) / (b + a);
        a = c / b;
    }
    const double sn = std::copysign(1 / std::sqrt(c * c + 1), sine);
    return {sn, c * sn, dn};
}

}  // namespace

// k' as sqrt(1 - k k) here and as sqrt((1 - k)(1 + k)) below. The two differ in the last bit for many k,
// and results depend on which each routine takes. Only the second keeps its digits as k nears 1; but past
// the tests for the end values, the ratio reads k' only where k^2 <= 0.5, where neither form cancels.
double kk_ratio(double k)
{
    return hilberg_ratio(k, std::sqrt(1 - k * k));
}

double elliptic_ratio_hilberg(double k)
{
    const double k_prime = std::sqrt((1 - k) * (1 + k));
    return k_prime == 1 ? ratio_at_zero : hilberg_ratio(k, k_prime);
}

double complete_elliptic_integral(double k)
{
    const double m1 = (1 - k) * (1 + k);
    if (m1 <= 0)
        return 50;
    return polynomial(m1, {1.38629436112, 0.09666344259, 0.03590092383, 0.03742563713, 0.01451196212}) +
           polynomial(m1, {0.5, 0.12498593597, 0.06880248576, 0.03328355346, 0.00441787012}) *
               std::log(1 / m1);
}

std::optional<double> complementary_modulus(double k)
{
    const double x = (1 - k) + (1 - k) * k;  // 1 - k^2, which does not cancel as k nears 1
    if (x < 0)
        return std::nullopt;
    if (x == 0)
        return 1e37;  // K(1) is infinite
    // Only near k = 0 does this follow K(k). One Landen step gives K(k) = pi / (1 + k') (1 + q^2 / 4 + ...)
    // with q = (1 - k') / (1 + k'), below 5e-5 where k' >= 0.9999: there pi / (1 + k') is good to 1e-9.
    // Elsewhere the stand-in is 1.
    const double s = std::sqrt(x);
    return s >= 0.9999 ? pi / (s + 1) : 1.0;
}

jacobi_functions jacobi_sn_cn_dn(double u, double mc)
{
    if (mc == 0)
        return {std::tanh(u), 1 / std::cosh(u), 1 / std::cosh(u)};
    if (mc > 0)
        return jacobi_by_descent(u, mc);

    // A modulus above 1: Jacobi's real transformation.
    const double k = std::sqrt(1 - mc);
    const jacobi_functions reciprocal = jacobi_by_descent(u * k, -mc / (1 - mc));
    return {reciprocal.sn / k, reciprocal.dn, reciprocal.cn};
}

}  // namespace pellam
