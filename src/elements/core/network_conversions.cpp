#include "elements/core/network_conversions.h"

#include "elements/core/crout_lu.h"
#include "elements/core/errors.h"

#include <cmath>

namespace pellam {

namespace {

using std::size_t;

// The least magnitude of a denominator, and of the port references taken together, that a conversion
// divides by. It keeps a lossless short or open, or a through at DC, finite.
constexpr double denominator_floor = 1e-25;
constexpr double nudge = 1.000000001;  // on the diagonal, it moves a matrix off a singularity

/// Whether a value of exactly a bound's magnitude counts as below it.
enum class floor_bound { exclusive, inclusive };

bool below(double magnitude, double limit, floor_bound bound)
{
    return bound == floor_bound::inclusive ? magnitude <= limit : magnitude < limit;
}

/// A denominator kept away from zero: its larger part is given the floor's magnitude, with its sign. Zero
/// itself goes to the negative side.
complex floored(complex z, floor_bound bound = floor_bound::exclusive)
{
    const bool small = below(std::abs(z), denominator_floor, bound);
    return small ? -replace_dominant_component(-z, denominator_floor) : z;
}

/// sqrt(|Ri Rj|) with the sign of Ri, where R is the resistance of a port's reference.
double wave_scale(complex zi, complex zj)
{
    const double mean = std::sqrt(std::abs(zi.real() * zj.real()));
    return zi.real() < 0 ? -mean : mean;
}

/// The matrix with entry (i, j) scaled by ri / rj, where r = sign(R) sqrt(|R|).
complex_matrix port_normalisation(const complex_matrix& m, const port_references& z)
{
    small_vector<double> r;
    for (const complex reference : z)
        r.push_back(wave_scale(reference, 1.0));
    return complex_matrix::generate(
        z.size(), z.size(), [&](size_t i, size_t j) { return i == j ? m(i, j) : r[i] / r[j] * m(i, j); });
}

/// det Y, less any part of it that is only the rounding of the two products.
complex snapped_determinant(const complex_matrix& y)
{
    const complex diagonal = y(0, 0) * y(1, 1);
    const complex across = y(0, 1) * y(1, 0);
    const complex det = diagonal - across;
    const complex noise = (std::abs(det) >= 0.1 ? 1e-12 : 5e-11) * (diagonal + across);
    const auto snap = [](double part, double limit) { return std::abs(part) < std::abs(limit) ? 0.0 : part; };
    return {snap(det.real(), noise.real()), snap(det.imag(), noise.imag())};
}

complex_matrix two_port_y_to_s(const complex_matrix& y, complex z1, complex z2)
{
    const complex d = snapped_determinant(y);
    const complex q = -2.0 / floored(1.0 + z1 * y(0, 0) + z2 * y(1, 1) + z1 * z2 * d);
    return {{1.0 + q * z1.real() * (y(0, 0) + z2 * d), q * wave_scale(z1, z2) * y(0, 1)},
            {q * wave_scale(z2, z1) * y(1, 0), 1.0 + q * z2.real() * (y(1, 1) + z1 * d)}};
}

/// `nudge_bound` says whether a determinant of I + Z Y of exactly 1e-12 is moved off too.
complex_matrix three_port_y_to_s(const complex_matrix& y, const port_references& z, floor_bound nudge_bound)
{
    auto a = complex_matrix::generate(
        3, 3, [&](size_t i, size_t j) { return z[i] * y(i, j) + (i == j ? 1. : 0.); });
    if (below(std::abs(determinant_by_cofactors(a)), 1e-12, nudge_bound))
        for (size_t i = 0; i < 3; ++i)
            a(i, i) *= nudge;

    const complex q = 2.0 / determinant_by_cofactors(a);
    return complex_matrix::generate(3, 3, [&](size_t i, size_t j) {
        const complex twice_inverse = q * cofactor(a, j, i);
        return i == j ? 1.0 + z[i].real() * (twice_inverse - 2.0) / z[i]
                      : wave_scale(z[i], z[j]) * twice_inverse / z[i];
    });
}

complex_matrix n_port_y_to_s(const complex_matrix& y, const port_references& z)
{
    const size_t n = z.size();
    const complex_matrix normalised = port_normalisation(y, z);
    complex_matrix u = complex_matrix::identity(n);
    complex_matrix v = u;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            u(i, j) += normalised(i, j) * z[j];
            v(i, j) -= normalised(i, j) * std::conj(z[j]);
        }
    }
    return complex_matrix_invert_unpivoted(u) * v;
}

complex_matrix two_port_s_to_y(const complex_matrix& s, const port_references& z)
{
    const complex p1 = std::conj(z[0]) + s(0, 0) * z[0];
    const complex p2 = std::conj(z[1]) + s(1, 1) * z[1];
    const complex across = s(0, 1) * s(1, 0);
    const complex denominator = p1 * p2 - across * z[0] * z[1];
    if (std::abs(denominator) < 1e-9)
        return abcd_to_y(s_to_abcd_complex_ref(s, z));

    const complex q = 1.0 / denominator;
    return {{((1.0 - s(0, 0)) * p2 + across * z[1]) * q, -2 * wave_scale(z[1], z[0]) * q * s(0, 1)},
            {-2 * wave_scale(z[0], z[1]) * q * s(1, 0), ((1.0 - s(1, 1)) * p1 + across * z[0]) * q}};
}

complex_matrix n_port_s_to_y(const complex_matrix& s, const port_references& z)
{
    const size_t n = z.size();
    const complex_matrix normalised = port_normalisation(s, z);
    for (const double damping : {1.0, 0.999995}) {
        const auto left = complex_matrix::generate(n, n, [&](size_t i, size_t j) {
            return normalised(i, j) * z[j] + (i == j ? damping * std::conj(z[i]) : 0.0);
        });
        try {
            return complex_matrix_invert_lu(left, complex_matrix::identity(n) - normalised);
        } catch (const std::domain_error&) {
            continue;  // a short circuit has no admittance, but one with a little loss has
        }
    }
    throw std::domain_error("Encountered a singular matrix during conversion to Y matrix");
}

/// The power-wave scattering matrix. The two conversions differ only in `three_port_nudge`.
complex_matrix scattering_of(const complex_matrix& y, const port_references& z, floor_bound three_port_nudge)
{
    switch (z.size()) {
    case 1: return {{(1.0 - std::conj(z[0]) * y(0, 0)) / (1.0 + z[0] * y(0, 0))}};
    case 2: return two_port_y_to_s(y, z[0], z[1]);
    case 3: return three_port_y_to_s(y, z, three_port_nudge);
    default: return n_port_y_to_s(y, z);
    }
}

}  // namespace

complex replace_dominant_component(complex z, double v)
{
    if (std::abs(z.imag()) > std::abs(z.real()))
        return {z.real(), z.imag() < 0 ? -v : v};
    return {z.real() < 0 ? -v : v, z.imag()};
}

complex_matrix y_to_s_complex_ref(const complex_matrix& y, const port_references& z)
{
    return scattering_of(y, z, floor_bound::exclusive);
}

complex_matrix s_to_y_complex_ref(const complex_matrix& s, const port_references& z)
{
    double total = 0;
    for (const complex reference : z)
        total += std::abs(reference);
    reject_if(total < static_cast<double>(z.size()) * denominator_floor,
              "Conversion to Y matrix - encountered zero termination impedance");

    switch (z.size()) {
    case 1: return {{(1.0 - s(0, 0)) / floored(std::conj(z[0]) + s(0, 0) * z[0], floor_bound::inclusive)}};
    case 2: return two_port_s_to_y(s, z);
    default: return n_port_s_to_y(s, z);
    }
}

chain_matrix s_to_abcd_complex_ref(const complex_matrix& s, const port_references& z)
{
    const double r1 = z[0].real();
    const double r2 = z[1].real();
    const complex t = (r1 < 0 ? -1.0 : 1.0) * floored(std::sqrt(std::abs(r1 * r2)) * s(1, 0));
    const complex half_e = ((1.0 - s(0, 0)) * (1.0 - s(1, 1)) - s(0, 1) * s(1, 0)) / 2.0;
    const complex a = r1 * (1.0 - s(1, 1)) - z[0] * half_e;
    return {a / t, (2 * r1 * r2 - z[0] * r2 * (1.0 - s(0, 0)) - z[1] * a) / t, half_e / t,
            (r2 * (1.0 - s(0, 0)) - z[1] * half_e) / t};
}

complex_matrix y_to_s(const complex_matrix& y, double z0)
{
    return scattering_of(y, port_references(y.rows(), z0), floor_bound::inclusive);
}

complex_matrix s_to_y(const complex_matrix& s, double z0)
{
    return s_to_y_complex_ref(s, port_references(s.rows(), z0));
}

complex_matrix z_to_s(const complex_matrix& z, double z0)
{
    require(z.rows() <= 2, "Impedance matrices of more than two ports cannot be converted");
    if (z.rows() == 1)
        return {{(z(0, 0) - z0) / (z(0, 0) + z0)}};

    const complex across = z(0, 1) * z(1, 0);
    const double scale = std::abs((z(0, 0) + z0) * (z(1, 1) + z0) - across) <= 1e-12 ? nudge : 1.0;
    const complex a = scale * z(0, 0) + z0;
    const complex b = scale * z(1, 1) + z0;
    const complex q = 2 * z0 / (a * b - across);
    return {{1.0 - q * b, q * z(0, 1)}, {q * z(1, 0), 1.0 - q * a}};
}

}  // namespace pellam
