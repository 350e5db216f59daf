/*
 * Turns the roots of a galerkin_system into modal currents, impedances and losses relative to the
 * carried power. For each root the Galerkin matrix is solved for the mode's coefficients, from
 * which the fields of every spectral term are rebuilt. Within a term, the currents or slot fields
 * are resolved into TM and TE parts, which excite the layers on both sides, and the layer profiles
 * are integrated in closed form. Powers and currents together then give the voltages, and from
 * these the impedances.
 */
#include "elements/core/spectral/modal_quantities.h"

#include "elements/core/crout_lu.h"

#include <cmath>
#include <numeric>
#include <vector>

namespace pellam {

using std::size_t;

namespace {

constexpr double eta_squared = 142122.3;  // (120 pi)^2; results depend on these digits

/// One spectral term in one layer, with the integrals of its squared profile over the layer's height.
struct layer_profile {
    layer_profile(const dielectric_layer& layer, const layer_term& term, double k0)
        : eps(layer.eps), k2(k0 * k0 * layer.eps), Q(term.gamma2), P(term.gamma_tanh), R(term.tanh_over_gamma)
    {
        if (!layer.present())
            return;
        const double phase = std::sqrt(std::abs(Q)) * layer.h;
        // The phase is capped at 35, where cosh^2 is about 6e29 and h / cosh2 has vanished beside
        // R; uncapped, the square would overflow beyond a phase of about 355.
        cosh2 = square(Q < 0 ? std::cos(phase) : std::cosh(std::min(phase, 35.0)));
        // With gamma h = 1 and h = 0.001, cosh2 is 2.381, R is 7.616e-4, Dm 3.416e-4 and Dp
        // 1.182e-3. For Q < 0 Dm turns negative, and the quotient Dm / Q used below stays
        // positive.
        Dm = R - layer.h / cosh2;
        Dp = R + layer.h / cosh2;
    }

    double eps;
    double k2;
    double Q;  ///< gamma^2
    double P;  ///< gamma tanh(gamma h)
    double R;  ///< tanh(gamma h) / gamma
    double cosh2 = 1;
    double Dm = 0;  ///< twice the integral of sinh^2, over cosh^2 at the far face
    double Dp = 0;  ///< the same of cosh^2
};

/// The field on one side of the strips: e and f are the TM amplitudes, b and a the TE amplitudes.
struct side_field {
    side_field(stack_side side, const galerkin_system& system, const spectral_term& term)
        : place(side),
          inner(system.structure().layers[side.inner], term.layers[side.inner], system.frequency().k0),
          outer(system.structure().layers[side.outer], term.layers[side.outer], system.frequency().k0)
    {}

    // The two layers in series, as the strips see them.
    double tm_impedance() const { return inner.P / inner.eps + outer.P / outer.eps; }
    // tm_factor() / tm_impedance() and te_factor() / te_impedance() equal the tm and te
    // admittances of look_into(), so the fields rebuilt here match the matrix whose roots they
    // belong to. A change to one needs the same change to the other.
    double te_impedance() const { return inner.R + outer.R; }
    double tm_factor() const { return outer.P * inner.R * inner.eps / outer.eps + 1; }
    double te_factor() const { return inner.P * outer.R + 1; }

    void excite(double tm, double te)
    {
        e = tm;
        b = te;
        f = place.sign * e * outer.P * inner.eps / outer.eps;
        a = place.sign * b * outer.R;
    }

    stack_side place;
    layer_profile inner;
    layer_profile outer;
    double e = 0;
    double b = 0;
    double f = 0;
    double a = 0;
};

struct layer_share {
    double power;
    double electric_energy;
};

/// One spectral term of one mode.
class term_field {
public:
    // term_ must be declared before down_ and up_, which are built from it. coefficients needs an
    // entry for each basis function, numbered as in basis_layout; system is held by reference and
    // must outlive the object.
    term_field(const galerkin_system& system, double beta, size_t n, std::span<const double> coefficients)
        : system_(system), omega_mu0_(system.frequency().omega_mu0), beta_(beta),
          term_(sda_layer_function(system.structure(), system.frequency(), beta * beta, n)),
          down_(below_strips, system, term_), up_(above_strips, system, term_)
    {
        const std::span<const double> basis = system.transforms().row(n);
        for (size_t r = 0; r < basis.size(); ++r)
            (r < system.layout().longitudinal_count() ? jz_ : jx_) += coefficients[r] * basis[r];
        // These combinations diagonalise the term: the TM part of the matrix is a multiple of
        // (beta jz + alpha jx)^2 for strips but of (alpha jz + beta jx)^2 for slots, and the TE
        // part goes with the other combination.
        if (on_strips())
            excite_by_currents(beta * jz_ + term_.alpha * jx_, term_.alpha * jz_ - beta * jx_);
        else
            excite_by_slot_fields(beta * jx_ + term_.alpha * jz_, term_.alpha * jx_ - beta * jz_);
    }

    /// Layer by layer, from the bottom.
    std::array<layer_share, 4> layer_shares() const
    {
        return {outer_share(down_), inner_share(down_), inner_share(up_), outer_share(up_)};
    }

    /// On the metal in the plane of the strips, on the ground and on the cover.
    double squared_surface_current() const { return in_strip_plane() + on_shield(down_) + on_shield(up_); }

private:
    bool on_strips() const { return system_.structure().formulation == formulation_kind::impedance; }

    void excite_by_currents(double along, double across)
    {
        // Both sides share one tangential field, so e times tm_impedance() is equal and opposite
        // on them. With factors of 1, impedances of 2 below and 3 above and along = 10, tm is 10 /
        // 5 = 2, and e is -6 below and 4 above: -6 * 2 = -12, 4 * 3 = 12.
        const double tm =
            along / (down_.tm_factor() * up_.tm_impedance() + up_.tm_factor() * down_.tm_impedance());
        const double te = across * omega_mu0_ /
                          (down_.te_factor() * up_.te_impedance() + up_.te_factor() * down_.te_impedance());
        down_.excite(-tm * up_.tm_impedance(), -te * up_.te_impedance());
        up_.excite(tm * down_.tm_impedance(), te * down_.te_impedance());
    }

    void excite_by_slot_fields(double along, double across)
    {
        const double tm = system_.frequency().omega_eps0 * along;
        down_.excite(-tm / down_.tm_impedance(), across / down_.te_impedance());
        up_.excite(tm / up_.tm_impedance(), -across / up_.te_impedance());
    }

    layer_share outer_share(const side_field& side) const
    {
        if (!(down_.outer.R > 1e-20 || up_.outer.R > 1e-20))
            return {0, 0};
        const layer_profile& l = side.outer;
        const double t1 = eta_squared * square(side.e) / l.eps;
        const double t2 = l.Dm * square(side.b) / l.Q;
        const double t3 = t1 * l.Dp;
        const double screening = term_.s * side.inner.cosh2;
        return {(term_.alpha * side.e * side.b * l.R / l.k2 + 0.5 * beta_ * (t3 + t2) / omega_mu0_) /
                    screening,
                0.5 * ((l.Q * t1 * l.Dm + t3 * term_.s) / l.k2 + t2) / screening};
    }

    // Without an outer layer f and a are 0, and the result reduces to the expressions of
    // outer_share() with a screening of s alone.
    layer_share inner_share(const side_field& side) const
    {
        // The names bind by position to the members of side_field; reordering e, b, f and a there
        // would still compile and would swap the amplitudes here.
        const auto& [place, l, outer, e, b, f, a] = side;
        const double sign = place.sign;
        const double r2 = square(l.R);
        const double x1 = (f * b / l.Q + e * a) * sign * l.P * l.R + (f * a + e * b) * l.R;
        const double x2 = 0.5 * (l.Dm * b * b / l.Q + l.Dp * a * a);
        const double x3 = 0.5 * (f * f * l.Dm / l.Q + l.Dp * e * e) + e * sign * f * r2;
        const double x4 = b * sign * a * r2 + x2;
        const double y = term_.s / l.Q;
        const double tm_energy = 0.5 * (y * l.Dm + l.Dp) * f * f + 0.5 * (y * l.Dp + l.Dm) * l.Q * e * e +
                                 (l.Q + term_.s) * e * sign * f * r2;
        return {((x3 * eta_squared / l.eps + x4) * beta_ / omega_mu0_ + x1 * term_.alpha / l.k2) / term_.s,
                (tm_energy * eta_squared / (l.k2 * l.eps) + b * a * r2 + x2) / term_.s};
    }

    double in_strip_plane() const
    {
        if (on_strips())
            return jz_ * jz_ + jx_ * jx_;
        // Among slots the current is the jump in tangential magnetic field between the two sides.
        // te and tm are projections on (alpha, beta) and its normal, not scaled to unit length,
        // hence the division by s: along^2 + across^2 = s (jz^2 + jx^2).
        const double te = down_.b - up_.b + down_.a * down_.inner.P + up_.a * up_.inner.P;
        const double tm = down_.e - up_.e + down_.f * down_.inner.R + up_.f * up_.inner.R;
        return (square(te / omega_mu0_) + square(tm)) / term_.s;
    }

    double on_shield(const side_field& side) const
    {
        return (square(side.b / omega_mu0_) + square(side.e)) /
               (side.outer.cosh2 * side.inner.cosh2 * term_.s);
    }

    const galerkin_system& system_;
    double omega_mu0_;
    double beta_;
    spectral_term term_;
    side_field down_;
    side_field up_;
    double jz_ = 0;
    double jx_ = 0;
};

/// The coefficients of a mode, the first being 1.
std::optional<std::vector<double>> null_vector(const real_matrix& k)
{
    // The first equation is left out, since it follows from the others only at a root. For rows
    // (4, 2) and (2, 1) the solution is 2, negated to -2, and the first row checks: 4 - 2 * 2 = 0.
    const index_list rest = index_range(1, k.rows() - 1);
    const auto factors = real_lu_decompose(k.select(rest, rest));
    if (!factors)
        return std::nullopt;
    const real_matrix solution = real_lu_back_substitute(*factors, k.select(rest, {0}));
    std::vector<double> coefficients{1.0};
    for (const double value : solution.entries())
        coefficients.push_back(-value);
    return coefficients;
}

/// Whether the rows, scaled to unit length, span a volume that is more than rounding.
bool independent(real_matrix rows)
{
    for (size_t i = 0; i < rows.rows(); ++i) {
        const std::span<double> row = rows.row(i);
        const double length = std::sqrt(std::inner_product(row.begin(), row.end(), row.begin(), 0.0));
        for (double& entry : row)
            entry /= length;
    }
    // Unit rows have a determinant of at most 1 in magnitude, so the limit does not depend on the
    // size of the currents. Rows (1, 0) and (1, 1e-9) give 1e-9 and are refused.
    return std::abs(real_determinant(rows)) > 1e-8;
}

/// The voltages of a mode are those that carry its power on its own currents, and none on any other
/// mode's. Among slots, voltage and current change roles.
std::optional<real_matrix> modal_impedances(const real_matrix& current, const real_matrix& power,
                                            formulation_kind formulation)
{
    // Solves current^T voltage = power. Modes with currents (1, 1) and (1, -1) and powers 100 and
    // 50 have voltages (50, 50) and (25, -25), hence impedances of 50 and 25.
    const auto factors = real_lu_decompose(current.transposed());
    if (!factors || !independent(current.transposed()))
        return std::nullopt;
    const real_matrix voltage = real_lu_back_substitute(*factors, power);

    // By symmetry a strip may carry neither current nor voltage in a mode.
    real_matrix z = real_matrix::generate(current.rows(), current.columns(), [&](size_t q, size_t k) {
        return current(q, k) == 0 ? 0 : voltage(q, k) / current(q, k);
    });
    if (formulation == formulation_kind::impedance)
        return z;

    for (size_t i = 0; double& entry : z.entries()) {
        // The limit is relative to the first slot, whose entry null_vector() sets to 1 in each
        // mode. Above it, a value that is not positive refuses the whole result.
        const bool only_rounding = std::abs(current.entries()[i++]) < 1e-6;
        if (entry <= 0 && !only_rounding)
            return std::nullopt;
        entry = entry == 0 ? 0 : 1 / entry;
    }
    return z;
}

}  // namespace

modal_power sda_modal_power_losses(const galerkin_system& system, double eeff,
                                   std::span<const double> coefficients, double surface_resistance)
{
    const shielded_strips& structure = system.structure();
    modal_power total{0, 0, 0};
    for (size_t n = 0; n < structure.nsum; ++n) {
        const term_field field(system, system.beta(eeff), n, coefficients);
        const double share = spectral_share(structure, n) / structure.box_width;
        // layer_shares() yields layers 0 to 3 of the structure in order, which k relies on to pair
        // each share with its eps and tand.
        for (size_t k = 0; const auto [power, energy] : field.layer_shares()) {
            const dielectric_layer& layer = structure.layers[k++];
            total.carried += 2 * share * power;
            if (layer.tand > 0)
                total.dielectric_loss +=
                    share * system.frequency().omega_eps0 * layer.eps * layer.tand * energy;
        }
        if (surface_resistance > 0)
            total.conductor_loss += share * surface_resistance * field.squared_surface_current();
    }
    return total;
}

std::optional<coupled_lines> sda_line_matrices(const galerkin_system& system, std::span<const double> roots,
                                               double surface_resistance)
{
    // There may be no more roots than strips, since q below numbers strips. Column k of the
    // current and impedance matrices belongs to roots[k], as does entry k of modes.
    const size_t n = roots.size();
    coupled_lines lines;
    lines.current = real_matrix(n, n);
    real_matrix power(n, n);
    for (size_t k = 0; k < n; ++k) {
        const auto coefficients = null_vector(system.sda_assemble_matrix(roots[k]));
        if (!coefficients)
            return std::nullopt;
        // Only the lowest longitudinal function carries a net current.
        for (size_t q = 0; q < n; ++q)
            lines.current(q, k) = (*coefficients)[system.layout().longitudinal(q, 0)];

        const modal_power p = sda_modal_power_losses(system, roots[k], *coefficients, surface_resistance);
        if (p.carried == 0 || !std::isfinite(p.carried))
            return std::nullopt;
        power(k, k) = p.carried;
        lines.modes.push_back({roots[k], p.conductor_loss / p.carried, p.dielectric_loss / p.carried});
    }

    const auto impedance = modal_impedances(lines.current, power, system.structure().formulation);
    if (!impedance)
        return std::nullopt;
    lines.impedance = *impedance;
    return lines;
}

}  // namespace pellam
