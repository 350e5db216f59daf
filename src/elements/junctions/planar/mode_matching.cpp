#include "elements/junctions/planar/mode_matching.h"

#include "elements/core/errors.h"
#include "elements/core/gauss_elimination.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pellam {

using std::size_t;

namespace {

// The arms, counted from 0. The first of each facing pair is the wider, and gives the rectangle its side.
constexpr size_t arm1 = 0;
constexpr size_t arm2 = 1;
constexpr size_t arm3 = 2;
constexpr size_t arm4 = 3;

struct port_guide : planar_guide {
    double strip_width;
    double line_eeff;  ///< of the arm's own line, with which the rectangle's fill is weighed

    double overhang() const { return width - strip_width; }
    /// Of mode i, across the guide.
    double wavenumber(size_t i) const { return static_cast<double>(i) * pi / width; }
};

double parity(size_t i)
{
    return i % 2 == 0 ? 1 : -1;
}

double mode_scale(size_t r, size_t c, const port_guide& a, const port_guide& b)
{
    return std::sqrt((r == 0 ? 1 : 2) * (c == 0 ? 1 : 2) / (a.width * b.width));
}

/// A mode of the rectangle that varies like one of an arm's modes, and runs across to the opposite side.
struct rectangle_mode {
    complex g;  ///< wavenumber along its way
    complex impedance;
    complex cot;  ///< of its electrical length
    complex csc;  ///< 0 when it dies out before it gets across
};

rectangle_mode make_rectangle_mode(double across, double k2, double length, double omega_mu)
{
    const double excess = square(across) - k2;
    const complex g = minus_j_sqrt(excess);
    const complex impedance =
        excess == 0 ? 1000 * omega_mu / std::sqrt(k2) : omega_mu / principal_sqrt(excess);
    if (excess > 0 && std::abs(g) * length >= 100)
        return {g, impedance, 1i, 0};
    const complex csc = 1.0 / std::sin(g * length);
    return {g, impedance, std::cos(g * length) * csc, csc};
}

/// The sines of an overlap integral over a narrow aperture that is centred on a wide one. The sign of an
/// odd mode of the narrow arm falls on one or the other.
template <class Wavenumber>
Wavenumber aperture_sines(Wavenumber k, const port_guide& narrow, const port_guide& wide, double far_sign,
                          double near_sign)
{
    return far_sign * std::sin(k * (narrow.width + wide.width) / 2.0) +
           near_sign * std::sin(k * (narrow.width - wide.width) / 2.0);
}

class mode_matching_junction_solver {
public:
    mode_matching_junction_solver(std::vector<port_guide> guides, double er, size_t modes, double f)
        : guides_(std::move(guides)), modes_(modes)
    {
        const double omega_mu = two_pi * f * mu0;
        const double k2 = junction_permittivity(er) * square(two_pi * f / c0);
        for (size_t i = 0; i < modes_; ++i) {
            reject_if(square(guides_[arm2].wavenumber(i)) == k2, junction_unsolvable);
            family1_.push_back(
                make_rectangle_mode(guides_[arm1].wavenumber(i), k2, guides_[arm2].width, omega_mu));
            family2_.push_back(
                make_rectangle_mode(guides_[arm2].wavenumber(i), k2, guides_[arm1].width, omega_mu));
        }
        for (const port_guide& guide : guides_)
            for (size_t i = 0; i < modes_; ++i)
                norm_.push_back(
                    std::sqrt(omega_mu / minus_j_sqrt(square(guide.wavenumber(i)) - square(guide.beta(f)))));
    }

    /// Of the dominant modes, at the sides of the rectangle.
    complex_matrix scattering_matrix() const
    {
        const auto system =
            complex_matrix::generate(norm_.size(), norm_.size(), [&](size_t row, size_t column) {
                constexpr complex mode_norm_floor{1e-25, 1e-25};  // for a mode whose norm vanishes
                const complex field = transfer(row / modes_, row % modes_, column / modes_, column % modes_);
                return -field / (norm_[column] + mode_norm_floor) - (row == column ? norm_[row] : 0.0);
            });
        index_list dominant;
        for (size_t p = 0; p < guides_.size(); ++p)
            dominant.push_back(p * modes_);
        complex_matrix incident = system.select(index_range(0, system.rows()), dominant);
        for (size_t p = 0; p < guides_.size(); ++p)
            incident(dominant[p], p) += 2.0 * norm_[dominant[p]];

        const auto outgoing = junction_complex_gauss_eliminate(system, incident);
        require(outgoing.has_value(), junction_unsolvable);
        return outgoing->select(dominant, index_range(0, guides_.size()));
    }

private:
    /// The dielectric under the metal, and the guides' along the edges that a narrower arm leaves open.
    double junction_permittivity(double er) const
    {
        const auto ledge = [&](size_t wide, size_t narrow) {
            return (guides_[wide].strip_width - (narrow < guides_.size() ? guides_[narrow].strip_width : 0)) /
                   2;
        };
        const auto fringe = [er](const port_guide& guide) {
            return guide.width * guide.line_eeff - er * guide.strip_width;
        };
        const port_guide& one = guides_[arm1];
        const port_guide& two = guides_[arm2];
        const double area = one.strip_width * two.strip_width;
        return (er * area + fringe(one) * ledge(arm2, arm3) + fringe(two) * ledge(arm1, arm4)) /
               (area + one.overhang() * ledge(arm2, arm3) + two.overhang() * ledge(arm1, arm4));
    }

    /// The electric field in mode m at the aperture of arm p, for a magnetic field in mode n at that of arm
    /// q.
    complex transfer(size_t p, size_t m, size_t q, size_t n) const
    {
        return q == arm1 || q == arm4 ? through_family1(p, m, q, n) : through_family2(p, m, q, n);
    }

    complex through_family1(size_t p, size_t m, size_t q, size_t n) const
    {
        const auto seen_by_arm = [&](size_t l) -> complex {
            const rectangle_mode& mode = family1_[l];
            const complex along = p == q ? mode.cot : mode.csc;
            switch (p) {
            case arm1: return l == m ? along : 0.0;
            case arm2: return (q == arm4 ? parity(m) : 1) * parity(l) * side_overlap(mode, l, arm2, m);
            case arm3: return narrow_side_overlap(mode, l, arm3, m, q == arm4);
            default: return facing_overlap(arm4, m, l) * along;
            }
        };
        return sum_over_modes(family1_, q, n, seen_by_arm);
    }

    complex through_family2(size_t p, size_t m, size_t q, size_t n) const
    {
        const auto seen_by_arm = [&](size_t l) -> complex {
            const rectangle_mode& mode = family2_[l];
            const complex along = p == q ? mode.cot : mode.csc;
            switch (p) {
            case arm1: return (q == arm2 ? parity(m) : 1) * side_overlap(mode, l, arm1, m);
            case arm2: return l == m ? along : 0.0;
            case arm3: return facing_overlap(arm3, m, l) * along;
            default: return parity(l) * narrow_side_overlap(mode, l, arm4, m, q == arm3);
            }
        };
        return sum_over_modes(family2_, q, n, seen_by_arm);
    }

    /// A wide arm excites the one rectangle mode that varies as it does. A narrow arm excites them all.
    template <class Seen>
    complex sum_over_modes(const std::vector<rectangle_mode>& family, size_t q, size_t n, Seen seen) const
    {
        if (q == arm1 || q == arm2)
            return family[n].impedance * seen(n);
        complex sum = 0;
        for (size_t l = 0; l < modes_; ++l)
            sum += family[l].impedance * facing_overlap(q, n, l) * seen(l);
        return sum;
    }

    /// Of mode r of a narrow arm with mode c of the wide arm that faces it.
    double facing_overlap(size_t arm, size_t r, size_t c) const
    {
        const port_guide& narrow = guides_[arm];
        const port_guide& wide = guides_[arm4 - arm];
        const double scale = mode_scale(r, c, narrow, wide);
        if (r == 0 && c == 0)
            return scale * narrow.width;

        const double k = wide.wavenumber(c);
        const double x = (k - narrow.wavenumber(r)) * narrow.width;
        if (std::abs(x) <= 1e-6) {
            // The quotient below is 0/0 here; these are the first terms of its series in x.
            constexpr double rounded_sixth = 0.1666667;  // results depend on these digits
            const double quarter_turns =
                static_cast<double>(c) + (arm == arm3 ? -1 : 1) * static_cast<double>(r);
            return std::cos(quarter_turns * pi / 2) * scale * narrow.width / 2 * (1 - rounded_sixth * x * x);
        }
        const double sines = arm == arm3 ? aperture_sines(k, narrow, wide, parity(r), 1)
                                         : aperture_sines(k, narrow, wide, 1, parity(r));
        return scale * sines * k / (k * k - square(narrow.wavenumber(r)));
    }

    /// Of rectangle mode r with mode c of the wide arm beside it, along that whole side.
    complex side_overlap(const rectangle_mode& mode, size_t r, size_t arm, size_t c) const
    {
        const double scale = mode_scale(r, c, guides_[arm1], guides_[arm2]);
        const double k = guides_[arm].wavenumber(c);
        if (std::abs(mode.g) == k)
            return scale * guides_[arm].width * mode.csc / 2.0;
        return scale * mode.g / (square(mode.g) - k * k);
    }

    /// The same for the narrow arm beside it, which covers the middle of that side.
    complex narrow_side_overlap(const rectangle_mode& mode, size_t r, size_t arm, size_t c,
                                bool from_narrow) const
    {
        if (mode.csc == 0.0)
            return 0;  // and its sines would overflow
        const port_guide& narrow = guides_[arm];
        const port_guide& wide = guides_[arm4 - arm];
        const complex sines = from_narrow ? aperture_sines(mode.g, narrow, wide, parity(c), 1)
                                          : aperture_sines(mode.g, narrow, wide, 1, parity(c));
        const double scale = mode_scale(r, c, narrow, guides_[arm == arm3 ? arm1 : arm2]);
        return scale * mode.g / (square(mode.g) - square(narrow.wavenumber(c))) * sines * mode.csc;
    }

    std::vector<port_guide> guides_;
    size_t modes_;                         ///< in each arm and each family
    std::vector<rectangle_mode> family1_;  ///< from arm 1 to arm 4
    std::vector<rectangle_mode> family2_;  ///< from arm 2 to arm 3
    std::vector<complex> norm_;            ///< the root of each mode's wave impedance, arm by arm
};

port_guide guide_of(const junction_arm& arm, const planar_medium& planar, double f)
{
    const double eeff = arm.line.second.eeff;
    switch (planar.kind) {
    case medium::microstrip: return {microstrip_guide(arm, planar.h, f), arm.section.width, eeff};
    case medium::stripline: return {stripline_guide(arm, planar), arm.section.width, eeff};
    default: return {layered_guide(arm, planar), arm.section.width, eeff};
    }
}

/// An arm as wide as its neighbour is guided as that one is, whatever its own line says.
void share_equal_guides(std::vector<port_guide>& guides)
{
    for (const auto [arm, like] : {std::array{arm2, arm1}, std::array{arm3, arm2}, std::array{arm4, arm1}})
        if (arm < guides.size() && guides[arm].strip_width == guides[like].strip_width)
            static_cast<planar_guide&>(guides[arm]) = guides[like];
}

/// From the sides of the rectangle in to about the edges of the strips, as a phase factor for each port.
complex_matrix plane_shifts(arrangement shape, const std::vector<port_guide>& guides, double f)
{
    complex_matrix shifts(guides.size(), guides.size());
    for (size_t p = 0; p < guides.size(); ++p) {
        const port_guide& crossing = guides[p == arm1 || p == arm4 ? arm2 : arm1];
        double share = 0.4;
        if (shape == arrangement::two_arms)
            share = 0.5 - 0.001 * crossing.width / crossing.strip_width;
        else if (shape == arrangement::three_arms)
            share = p == arm1 ? 0.38 : 0.49;
        shifts(p, p) = std::exp(1i * guides[p].beta(f) * share * crossing.overhang());
    }
    return shifts;
}

/// Puts the wider of each facing pair first. Answers the exchanges, which are their own inverse.
index_list sort_facing_arms(std::vector<junction_arm>& arms)
{
    index_list order = index_range(0, arms.size());
    for (const auto [first, facing] : {std::array{arm1, arm4}, std::array{arm2, arm3}}) {
        if (facing < arms.size() && arms[facing].section.width > arms[first].section.width) {
            std::swap(arms[first], arms[facing]);
            std::swap(order[first], order[facing]);
        }
    }
    return order;
}

/// A mirrored pair is driven at each arm together with its image.
complex_matrix folded(const complex_matrix& s)
{
    return {{s(arm1, arm1) + s(arm4, arm1), s(arm1, arm2) + s(arm3, arm1)},
            {s(arm2, arm1) + s(arm4, arm2), s(arm2, arm2) + s(arm3, arm2)}};
}

}  // namespace

complex_matrix bend_cross_tee(planar_junction junction, double f, const mode_matching_options& options)
{
    auto& [planar, shape, arms, higher_modes, planes] = junction;
    const std::array known{medium::microstrip, medium::stripline, medium::layered, medium::layered_variant};
    reject_if(options.refuse_unknown_medium && std::ranges::count(known, planar.kind) == 0,
              "ERROR: value of medium in bend_cross_tee is invalid.");
    require(higher_modes >= 0, "The number of modes cannot be negative");

    const index_list order = sort_facing_arms(arms);
    std::vector<port_guide> guides;
    guides.reserve(arms.size() + 2);
    for (const junction_arm& arm : arms)
        guides.push_back(guide_of(arm, planar, f));
    share_equal_guides(guides);
    std::vector<double> impedances;
    impedances.reserve(arms.size());
    for (const port_guide& guide : guides)
        impedances.push_back(guide.z0);
    if (shape == arrangement::mirrored_pair)
        guides.insert(guides.end(), {guides[arm2], guides[arm1]});

    const double working_f = std::max(f, 1e5);
    const auto modes = static_cast<size_t>(std::min(higher_modes, options.mode_cap)) + 1;
    const complex_matrix shifts = plane_shifts(shape, guides, working_f);
    const complex_matrix s =
        shifts * mode_matching_junction_solver(guides, planar.er, modes, working_f).scattering_matrix() *
        shifts;
    complex_matrix y = options.s_to_y(shape == arrangement::mirrored_pair ? folded(s) : s, impedances);

    if (shape == arrangement::three_arms && planes == tee_planes::at_centre) {
        const auto to_centre = [&](size_t p) {
            return lossless_section{junction.arms[p].line.second.z0,
                                    guides[p].beta(working_f) * guides[arm1].strip_width / 2};
        };
        y = shift_tee_reference_planes(y, to_centre(arm2), to_centre(arm3));
    }
    return y.reordered(order);
}

}  // namespace pellam
