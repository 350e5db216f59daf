#pragma once

#include <complex>
#include <initializer_list>
#include <numbers>

namespace pellam {

using complex = std::complex<double>;
using namespace std::complex_literals;

inline constexpr double pi = std::numbers::pi;
inline constexpr double two_pi = 2 * pi;
inline constexpr double radians_per_degree = 0.017453292519943295;
inline constexpr double degrees_per_radian = 57.29577951308232;
// The skin depth and the line's dielectric conductance hold 2 pi to these digits: results depend on them.
inline constexpr double rounded_two_pi = 6.28318530717958;

// Some formulas hold these to other digits, and say so where they stand.
inline constexpr double c0 = 299792458.0;             // m/s
inline constexpr double eps0 = 8.854187817e-12;       // F/m
inline constexpr double mu0 = 1.2566370614359173e-6;  // H/m
inline constexpr double eta0 = 376.73431;             // ohm

inline constexpr double micro_ohm_cm = 1e-8;  // ohm m

template <class T>
constexpr T square(T x)
{
    return x * x;
}

constexpr double cube(double x)
{
    return x * x * x;
}

/// c[0] + c[1] x + c[2] x^2 + ...
constexpr double polynomial(double x, std::initializer_list<double> c)
{
    double sum = 0;
    for (const double* term = c.end(); term != c.begin();)
        sum = sum * x + *--term;
    return sum;
}

}  // namespace pellam
