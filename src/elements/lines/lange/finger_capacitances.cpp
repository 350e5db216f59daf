/*
 * Solves for the charges on a row of fingers over a ground plane and turns them into line
 * constants for both modes. Each finger is cut into sub-strips, a matrix of potentials between
 * them is solved for equal and for alternating voltages, and the charge of every second finger is
 * summed. Doing this with the substrate and again in air gives permittivity and impedance. Thick
 * fingers need a second round with widened fingers, so the thin result must come first.
 */
#include "elements/lines/lange/finger_capacitances.h"

#include "elements/core/errors.h"

#include <cmath>
#include <utility>

namespace pellam {

using std::size_t;

namespace {

/// F/m, of one group of fingers, when the other is at the same potential and at the opposite one.
mode_pair group_capacitances(microstrip_fingers fingers, size_t per_finger, double er, double h)
{
    const size_t m = per_finger * static_cast<size_t>(fingers.count);
    const double dx = fingers.width / static_cast<double>(per_finger);
    const auto finger_of = [&](size_t i) { return i / per_finger; };
    // With a width of 20, a spacing of 10 and two pieces per finger, sub-strip 3 starts at 3 * 10
    // + 10 = 40, halfway across finger 1.
    const auto left_edge = [&](size_t i) {
        return static_cast<double>(i) * dx + static_cast<double>(finger_of(i)) * fingers.spacing;
    };

    // Each charge sits at the left edge of its sub-strip, and the potential is matched at the centres.
    const auto potentials = real_matrix::generate(m, m, [&](size_t i, size_t j) {
        // On the diagonal the distance is half a sub-strip, which keeps the logarithm in the
        // potential finite.
        return lange_ms_strip_potential(er, left_edge(i) + dx / 2 - left_edge(j), h);
    });
    // Column 0 puts every finger at 1 V; column 1 puts the odd-numbered ones at -1 V. One
    // elimination serves both modes.
    const auto drive = real_matrix::generate(
        m, 2, [&](size_t i, size_t mode) { return mode == 1 && finger_of(i) % 2 == 1 ? -1.0 : 1.0; });
    const auto charges = lange_ms_gauss_solve(potentials, drive);
    require(charges.has_value(), "The charges on the fingers cannot be solved for");

    mode_pair total;
    for (size_t i = 0; i < m; ++i) {
        if (finger_of(i) % 2 == 0) {
            total.even += (*charges)(i, 0);
            total.odd += (*charges)(i, 1);
        }
    }
    return total;
}

/// Aitken's limit of three ever finer results, the finest first, unless it would be a leap in the dark.
double extrapolated(double t0, double t1, double t2)
{
    const double curvature = t0 - 2 * t1 + t2;
    // Results of 11, 10 and 7 have a curvature of -2 and give 11 + 1 / 2 = 11.5. The test limits
    // the correction to twice the last step and also catches three equal results, which would give
    // 0 / 0.
    return std::abs(t0 - t1) >= 2 * std::abs(curvature) ? t0 : t0 - square(t0 - t1) / curvature;
}

mode_pair converged_capacitances(microstrip_fingers fingers, int subdivisions, double er, double h)
{
    const auto with = [&](size_t per_finger) { return group_capacitances(fingers, per_finger, er, h); };
    if (subdivisions <= 6)
        return with(static_cast<size_t>(subdivisions));
    // Any request above 6 is answered from these three runs, so 7 and 50 give the same result.
    const mode_pair fine = with(6);
    const mode_pair medium = with(4);
    const mode_pair coarse = with(2);
    return {extrapolated(fine.even, medium.even, coarse.even),
            extrapolated(fine.odd, medium.odd, coarse.odd)};
}

even_odd_lines thin_finger_lines(microstrip_fingers fingers, int subdivisions, double er, double h)
{
    const mode_pair filled = converged_capacitances(fingers, subdivisions, er, h);
    const mode_pair in_air = converged_capacitances(fingers, subdivisions, 1.000001, h);
    return {{filled.even / in_air.even, filled.odd / in_air.odd},
            {1 / (lange_ms_c * std::sqrt(filled.even * in_air.even)),
             1 / (lange_ms_c * std::sqrt(filled.odd * in_air.odd))}};
}

/// The row and the column of the largest entry from (k, k) on.
std::pair<size_t, size_t> complete_pivot(const real_matrix& a, size_t k)
{
    // Ties keep the entry found first, so an exchange happens only for a strictly larger one.
    std::pair best{k, k};
    for (size_t j = k; j < a.columns(); ++j)
        for (size_t i = k; i < a.rows(); ++i)
            if (std::abs(a(i, j)) > std::abs(a(best.first, best.second)))
                best = {i, j};
    return best;
}

void subtract_row(real_matrix& m, size_t from, double factor, size_t row)
{
    for (size_t j = 0; j < m.columns(); ++j)
        m(from, j) -= factor * m(row, j);
}

}  // namespace

even_odd_lines lange_ms_strip_capacitances(const Substrate& substrate, microstrip_fingers fingers,
                                           int subdivisions)
{
    require(subdivisions >= 1 && fingers.count >= 1, "There are no fingers to solve for");
    const double h = substrate.h();
    const double er = substrate.er();
    const double t = substrate.metal_thickness();
    // The permittivities of this run stay the basis for thick fingers too; only the impedances are
    // replaced.
    even_odd_lines lines = thin_finger_lines(fingers, subdivisions, er, h);
    if (t <= 2.5e-8)
        return lines;

    // Thick fingers have the impedances of wider thin ones, and a little more of their field in the air.
    const strip_pair pair{fingers.width / h, fingers.spacing / h, open_cover, t / h, er};
    const double du = substrate.strip_width_correction(pair.u, er, pair.tn).on_dielectric;
    const double growth = h * lange_ms_thickness_correction(pair, du).width.even;
    // The widening is taken out of the gap, so the pitch stays the same and the gap must remain
    // above zero.
    reject_if(growth >= fingers.spacing, "The fingers are too thick for their spacing");
    lines.z0 = thin_finger_lines({fingers.count, fingers.width + growth, fingers.spacing - growth},
                                 subdivisions, er, h)
                   .z0;

    // Extrapolated from several subdivisions, the correction is reckoned on the widened fingers.
    const double u = subdivisions > 6 ? (fingers.width + growth) / h : pair.u;
    const double into_air = (er - 1) * pair.tn / (4.6 * std::sqrt(u));
    lines.eeff = {lines.eeff.even - into_air, lines.eeff.odd - into_air};
    return lines;
}

double lange_ms_strip_potential(double er, double distance, double h)
{
    constexpr double rounded_eps0 = 8.854e-12;  // results depend on this rounding
    const double reflection = (1 - er) / (1 + er);
    const double d2 = square(distance);
    double sum = 0;
    double strength = 1;
    for (int n = 0; n < 200; ++n) {
        // Term n pairs the images at 2n and 2n + 2 heights, weakened by the n-th power of the
        // reflection.
        const double term = strength * std::log((d2 + square((2 * n + 2) * h)) / (d2 + square(2 * n * h)));
        sum += term;
        // The first term cannot end the sum: at 1000 heights its logarithm is only 4e-6, while the
        // next one is 12e-6.
        if (n > 0 && std::abs(term) < 1e-5)
            break;
        strength *= reflection;
    }
    return sum / (two_pi * rounded_eps0 * (1 + er));
}

std::optional<real_matrix> lange_ms_gauss_solve(real_matrix a, real_matrix b)
{
    const size_t n = a.rows();
    index_list exchanged_column(n);
    for (size_t k = 0; k < n; ++k) {
        const auto [row, column] = complete_pivot(a, k);
        // The largest entry left is zero, so the matrix is singular and has no unique solution.
        if (a(row, column) == 0)
            return std::nullopt;
        a.swap_rows(k, row);
        b.swap_rows(k, row);
        // Rows above k must be exchanged as well, because the back substitution reads them.
        for (size_t i = 0; i < n; ++i)
            std::swap(a(i, k), a(i, column));
        exchanged_column[k] = column;

        for (size_t i = k + 1; i < n; ++i) {
            // Taken before the row changes, since the subtraction clears a(i, k).
            const double factor = a(i, k) / a(k, k);
            subtract_row(a, i, factor, k);
            subtract_row(b, i, factor, k);
        }
    }
    // Works upwards, so that each row j below k already holds its final solution when it is used.
    for (size_t k = n; k-- > 0;) {
        for (size_t j = k + 1; j < n; ++j)
            subtract_row(b, k, a(k, j), j);
        for (double& entry : b.row(k))
            entry /= a(k, k);
    }
    // Column exchanges reordered the unknowns. They are undone last one first, because each acted
    // on the order the earlier ones had left.
    for (size_t k = n; k-- > 0;)
        b.swap_rows(k, exchanged_column[k]);
    return b;
}

}  // namespace pellam
