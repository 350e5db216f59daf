#include "elements/junctions/planar/contour_integral.h"

#include "elements/core/chain_matrix.h"
#include "elements/core/crout_lu.h"
#include "elements/core/errors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace pellam {

using std::size_t;

namespace {

/// In the plane of the strip, from the bend's inner corner; the real axis bisects the bend.
using point = complex;

struct outline {
    std::vector<point> corners;
    size_t second_port_edge;  ///< the first port is edge 0
};

struct boundary_segment {
    point middle;
    point direction;  ///< as long as the segment
};

/// The segments of the first port, then those of the second, then those of the open edges.
struct boundary {
    std::vector<boundary_segment> segments;
    std::array<size_t, 2> port_segments{};
};

/// How deep the mitre cuts into the planar guide, as a share of its diagonal. It is a fit, and can be
/// negative.
double mitre_depth(double angle, double m, double static_z0, double guide_z0)
{
    const double zr = static_z0 / 50;
    double factor = angle > 1.58 ? 1.08 : 1;
    if (angle < 1.57)
        factor = polynomial(m, {polynomial(zr, {14.556363 - 12.695973 * angle, 34.136096 * angle - 35.167431,
                                                18.303208 - 18.217069 * angle}),
                                polynomial(zr, {20.892765 * angle - 51.443602, 153.47042 - 102.53462 * angle,
                                                64.599078 * angle - 84.75964}),
                                polynomial(zr, {10.894714 * angle + 64.603358, 98.359538 * angle - 225.03575,
                                                129.50698 - 78.51344 * angle}),
                                polynomial(zr, {-25.418244 * angle - 26.649624, 108.67886 - 20.54199 * angle,
                                                28.691738 * angle - 64.600382})});
    return polynomial(guide_z0, {0.6672112, 0.0007566668, -3.9182935e-5}) * m * factor;
}

/// The line between each port of the polygon and the bend's reference plane, in metres.
double port_line_length(const junction_arm& strip, double guide_width, double angle, double depth)
{
    const double zr = strip.line.first.z0 / 50;
    const double s = std::sin(angle / 2);
    const double c = std::cos(angle / 2);
    const double overhang = (guide_width - strip.section.width) / 2 * s / c;
    return overhang * (zr <= 1 ? std::pow(zr, 0.25) - 2 : -1 / std::sqrt(zr)) +
           guide_width * std::max(depth - s * s, 0.0) / (s * c);
}

outline bend_outline(double width, double angle, double depth, bool mitered)
{
    const double diagonal = width / std::cos(angle / 2);
    const double cot = 1 / std::tan(angle / 2);
    const point port_end{width * std::cos(angle / 2), width * std::sin(angle / 2)};
    if (!mitered)
        return {{port_end, 0, std::conj(port_end), diagonal}, 1};

    const double x = (1 - depth) * diagonal;
    const point mitre_end{x, (diagonal - x) * cot};
    const double back = x - port_end.real();
    if (back == 0)
        return {{port_end, 0, std::conj(port_end)}, 1};
    if (back > 0)
        return {{port_end, 0, std::conj(port_end), std::conj(mitre_end), mitre_end}, 1};
    // The mitre reaches past the inner corner, and the ports move out with it.
    const point inner{back, -back * cot};
    return {{mitre_end, inner, 0, std::conj(inner), std::conj(mitre_end)}, 3};
}

/// About sixteen segments in all, and at least three on every edge.
boundary cut_into_segments(const outline& shape)
{
    const std::vector<point>& corners = shape.corners;
    const auto edge = [&](size_t i) { return corners[(i + 1) % corners.size()] - corners[i]; };
    double perimeter = 0;
    for (size_t i = 0; i < corners.size(); ++i)
        perimeter += std::abs(edge(i));
    require(perimeter > 0 && std::isfinite(perimeter), "This is not supported.");

    boundary result;
    const auto add_edge = [&](size_t i) {
        const auto count = std::max<size_t>(3, static_cast<size_t>(16 * std::abs(edge(i)) / perimeter));
        const point piece = edge(i) / static_cast<double>(count);
        for (size_t q = 0; q < count; ++q)
            result.segments.push_back({corners[i] + (static_cast<double>(q) + 0.5) * piece, piece});
        return count;
    };
    result.port_segments = {add_edge(0), add_edge(shape.second_port_edge)};
    for (size_t i = 1; i < corners.size(); ++i)
        if (i != shape.second_port_edge)
            add_edge(i);
    return result;
}

/// Solves U x = H for the `kept` unknowns alone, by eliminating the others first.
complex_matrix solve_for(const index_list& kept, const complex_matrix& u, const complex_matrix& h)
{
    index_list others;
    for (size_t i = 0; i < u.rows(); ++i)
        if (std::ranges::count(kept, i) == 0)
            others.push_back(i);
    const index_list all = index_range(0, h.columns());
    const complex_matrix x = complex_matrix_inverse_copy(u.reordered(others), u.select(kept, others));
    return complex_matrix_invert_lu(u.reordered(kept) - x * u.select(others, kept),
                                    h.select(kept, all) - x * h.select(others, all));
}

/// The impedance matrix of the port segments. No current crosses the open edges.
complex_matrix contour_integral_region(const boundary& contour, double k, double h, double f)
{
    // Any multiple of the regular solution may be added to the kernel. This one keeps the bend passive.
    constexpr complex z{-4, 2400};
    const double scale = pi * f * mu0 * h;
    const size_t n = contour.segments.size();
    complex_matrix voltage(n, n);
    complex_matrix current(n, n);
    for (size_t i = 0; i < n; ++i) {
        const boundary_segment& here = contour.segments[i];
        current(i, i) = scale * (z - 4i * 0.1592 * (std::log(k * std::abs(here.direction) / 4) - 0.4228));
        for (size_t j = 0; j < n; ++j) {
            if (j == i)
                continue;
            const point apart = contour.segments[j].middle - here.middle;
            const double r = std::abs(apart);
            const double facing = (std::conj(apart) * contour.segments[j].direction).imag() / r;
            voltage(i, j) =
                k / 2 * facing * (std::cyl_neumann(1, k * r) + 1i * z * std::cyl_bessel_j(1, k * r));
            current(i, j) = scale * (z * std::cyl_bessel_j(0, k * r) - 1i * std::cyl_neumann(0, k * r));
            // 1 in theory. As this sum, it lets a constant voltage solve the static case exactly.
            voltage(i, i) += facing / (pi * r);
        }
    }
    const index_list ports = index_range(0, contour.port_segments[0] + contour.port_segments[1]);
    return solve_for(ports, voltage, current.select(index_range(0, n), ports));
}

/// The admittance matrix of the two dominant modes, when the higher ones die away along their guides.
complex_matrix contour_region_to_port_modes(const complex_matrix& impedance,
                                            std::array<size_t, 2> port_segments, const planar_guide& guide,
                                            double f)
{
    const size_t n = impedance.rows();
    const double cut_off = higher_mode_cut_off(guide.width, guide.eeff) / f;
    complex_matrix modal_currents(n, n);
    complex_matrix terminations(n, n);
    complex_matrix dominant_voltages(n, 2);
    for (size_t port = 0; port < 2; ++port) {
        const size_t first = port * port_segments[0];
        const auto count = static_cast<double>(port_segments[port]);
        for (size_t s = 0; s < port_segments[port]; ++s) {
            dominant_voltages(first + s, port) = 1;
            for (size_t q = 0; q < port_segments[port]; ++q) {
                const auto order = static_cast<double>(q);
                const double shape = std::cos(static_cast<double>(2 * s + 1) * order * pi / (2 * count));
                modal_currents(first + s, first + q) = shape / count;
                if (q > 0)
                    terminations(first + s, first + q) =
                        -1i * shape * guide.z0 / std::sqrt(square(order * cut_off) - 1);
            }
        }
    }
    return solve_for({0, port_segments[0]}, impedance * modal_currents - terminations, dominant_voltages);
}

chain_matrix bend_line_sections(const chain_matrix& corner, double z0, double theta)
{
    const chain_matrix line = lossy_line_abcd(z0, {0, theta});
    return line * corner * line;
}

}  // namespace

complex_matrix segmented_bend_solver(const junction_arm& strip, double h, double angle, double mitre,
                                     double f)
{
    f = std::max(f, 1e5);
    const planar_guide guide = microstrip_guide(strip, h, f);
    reject_if(f >= higher_mode_cut_off(guide.width, guide.eeff), "freq >= fcut");

    const double k = guide.beta(f);
    const double depth = mitre_depth(angle, mitre, strip.line.first.z0, guide.z0);
    const boundary contour =
        cut_into_segments(bend_outline(guide.width, angle, depth, mitre > 0.001 && depth > 0.001));
    const complex_matrix corner = contour_region_to_port_modes(contour_integral_region(contour, k, h, f),
                                                               contour.port_segments, guide, f);
    return abcd_to_y(bend_line_sections(chain_to_immittance_flat(corner), guide.z0,
                                        k * port_line_length(strip, guide.width, angle, depth)));
}

}  // namespace pellam
