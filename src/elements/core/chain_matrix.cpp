#include "elements/core/chain_matrix.h"

#include "elements/core/errors.h"

#include <cmath>

namespace pellam {

namespace {

/// 1/z, unless |z|^2 would overflow or all but vanish.
complex guarded_reciprocal(complex z)
{
    constexpr double large_norm_reciprocal = 1e-37;  // in place of 1/|z|^2, which is below 1e-38 there
    constexpr double norm_floor = 1e-25;             // the least |z|^2 that is divided by
    if (z.imag() == 0)
        return 1 / z.real();
    if (z.real() == 0)
        return -1i / z.imag();
    if (std::abs(z.real()) > 1e19 || std::abs(z.imag()) > 1e19)
        return std::conj(z) * large_norm_reciprocal;
    return std::norm(z) >= norm_floor ? std::conj(z) / std::norm(z) : z;
}

}  // namespace

hyperbolic_pair cosh_and_sinh(complex gl)
{
    const double sh = std::sinh(gl.real());
    const double ch = std::sqrt(1 + sh * sh);
    const double c = std::cos(gl.imag());
    const double s = std::sin(gl.imag());
    return {{ch * c, sh * s}, {sh * c, ch * s}};
}

chain_matrix line_section(double z0, complex gl)
{
    const auto [cosh, sinh] = cosh_and_sinh(gl);
    return {cosh, z0 * sinh, sinh / z0, cosh};
}

chain_matrix lossy_line_abcd(complex z0, complex gl)
{
    const double loss = std::min(gl.real(), 43.749117);
    reject_if(z0 == 0.0 || std::exp(loss) == 0, "Encountered divide by zero");
    const auto [cosh, sinh] = cosh_and_sinh({loss, gl.imag()});
    return {cosh, z0 * sinh, sinh / z0, cosh};
}

chain_matrix tee_section(double x1, double b, double x2)
{
    return {1 - x1 * b, {0, x1 + x2 - x1 * x2 * b}, {0, b}, 1 - x2 * b};
}

complex_matrix abcd_to_y(const chain_matrix& chain)
{
    // In a very lossy two-port AD - BC is all rounding, and it is known to be 1.
    const complex ad = chain.A * chain.D;
    const complex bc = chain.B * chain.C;
    const complex noise = 1e-7 * (ad + bc);
    complex det = ad - bc;
    if (std::abs(det.real()) > 1 && std::abs(det.real()) <= std::abs(noise.real()))
        det.real(1);
    if (std::abs(det.imag()) <= std::abs(noise.imag()))
        det.imag(0);

    const complex y = 1.0 / (std::abs(chain.B) < 1e-9 ? 1e-9 : chain.B);
    return {{chain.D * y, -det * y}, {-y, chain.A * y}};
}

chain_matrix chain_to_immittance_flat(const complex_matrix& y)
{
    const complex det = y(0, 0) * y(1, 1) - y(0, 1) * y(1, 0);
    const complex w = guarded_reciprocal(y(1, 0));
    return {-w * y(1, 1), -w, -w * det, -w * y(0, 0)};
}

}  // namespace pellam
