#pragma once

#include "elements/core/matrix.h"

#include <gmock/gmock.h>

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace pellam {

template <class T>
void PrintTo(const matrix<T>& m, std::ostream* out)
{
    out->precision(9);
    for (std::size_t i = 0; i < m.rows(); ++i) {
        *out << "\n  ";
        for (const T& entry : m.row(i))
            *out << ' ' << entry;
    }
}

/// Within `relative` of the expected value's size, plus `absolute`. For real and complex numbers.
MATCHER_P3(Within, expected, relative, absolute, "")
{
    return std::abs(arg - expected) <= relative * std::abs(expected) + absolute;
}

template <class T>
auto Near(T expected, double relative, double absolute = 1e-30)
{
    return Within(expected, relative, absolute);
}

/// Every entry within `tolerance` times the largest expected entry, or times 1e-3 if that is more.
MATCHER_P2(NetworkNear, expected, tolerance, "")
{
    double scale = 1e-3;
    for (const auto& entry : expected.entries())
        scale = std::max(scale, std::abs(entry));
    return std::ranges::equal(arg.entries(), expected.entries(),
                              [&](auto a, auto b) { return std::abs(a - b) <= tolerance * scale; });
}

MATCHER_P(IsReciprocal, tolerance, "")
{
    return testing::Matches(NetworkNear(arg.transposed(), tolerance))(arg);
}

/// S* S: as a quadratic form, the power that comes out.
inline complex_matrix power_matrix(const complex_matrix& s)
{
    return complex_matrix::generate(s.rows(), s.rows(), [&](auto i, auto j) { return std::conj(s(j, i)); }) *
           s;
}

MATCHER_P(IsLossless, tolerance, "")
{
    return testing::Matches(NetworkNear(complex_matrix::identity(arg.rows()), tolerance))(power_matrix(arg));
}

/// No excitation gives a gain: what is absorbed is a positive definite form.
MATCHER_P(IsPassive, tolerance, "")
{
    const std::size_t n = arg.rows();
    complex_matrix absorbed =
        complex(square(1 + tolerance)) * complex_matrix::identity(n) - power_matrix(arg);
    for (std::size_t k = 0; k < n; ++k) {
        if (!(absorbed(k, k).real() > 0))
            return false;
        for (std::size_t i = k + 1; i < n; ++i)
            for (std::size_t j = k + 1; j < n; ++j)
                absorbed(i, j) -= absorbed(i, k) * absorbed(k, j) / absorbed(k, k);
    }
    return true;
}

/// For a callable that should throw a domain error with that text.
inline auto Refuses(const std::string& text)
{
    return testing::ThrowsMessage<std::domain_error>(text);
}

/// The scattering matrix of n wires joined in one point. With two, it is a through.
inline complex_matrix ideal_star(std::size_t n)
{
    return complex_matrix::generate(n, n,
                                    [n](auto i, auto j) { return 2.0 / static_cast<double>(n) - (i == j); });
}

inline double decibels(complex s)
{
    return 20 * std::log10(std::abs(s));
}

inline double degrees(complex s)
{
    return std::arg(s) * 180 / pi;
}

}  // namespace pellam
