/*
 * Models a microstrip spiral as a chain of pi sections, one for each straight segment, joined by
 * bends. The constructor works out the segments' inductances once, as they do not depend on
 * frequency; the capacitances, bends and losses are found anew at each frequency. A separate step
 * then splits the finished chain into one pi section to weigh its shunt branches for the overpass.
 */
#include "elements/lines/spiral/microstrip_spiral.h"

#include "elements/core/elliptic.h"

#include <algorithm>
#include <cmath>

namespace pellam {

// The substrate is held by reference and read again at each frequency, so it must outlive the
// spiral.
microstrip_spiral::microstrip_spiral(const rectangular_spiral& spiral, double thickness,
                                     const Substrate& substrate)
    : substrate_(substrate), strip_{spiral.width, substrate.er(), substrate.h(), 40 * substrate.h(),
                                    thickness},
      spacing_(spiral.spacing)
{
    const std::vector<spiral_segment> segments = spiral_segment_geometry(spiral);
    for (std::size_t k = 0; k < segments.size(); ++k)
        inductors_.push_back(inductances_of(k, segments));
}

/// Greenhouse's method.
microstrip_spiral::inductor
microstrip_spiral::inductances_of(std::size_t k, const std::vector<spiral_segment>& segments) const
{
    const spiral_segment& segment = segments[k];
    const double l = segment.length;
    const double girth = strip_.width + strip_.t;
    inductor result{l, 2e-7 * l * (std::log(2 * l / girth) + 0.50049 + girth / (3 * l)), 0};

    // Only segments of the same parity are parallel and couple. Those four apart run the same way
    // and add; those two apart run in opposite directions and subtract.
    for (std::size_t j = k % 2; j < segments.size(); j += 2) {
        const double sense = j % 4 == k % 4 ? 1 : -1;
        const double d = std::abs(segment.offset - segments[j].offset);
        if (j != k)
            result.own += sense * segment_mutual_inductance(segment, segments[j], d, strip_.width);
        // The segment's own image counts too, so j == k is left in here: d is 0 and the distance
        // is 2 h.
        result.image += sense * segment_mutual_inductance(segment, segments[j], std::hypot(d, 2 * strip_.h),
                                                          strip_.width);
    }
    return result;
}

/// After Garg and Bahl's coupled microstrips.
microstrip_spiral::capacitances microstrip_spiral::capacitances_at(double f) const
{
    const auto [w, er, h, hu, t] = strip_;
    const double s = spacing_;
    const double plate = er * eps0 * w / h;
    const double fringe = (substrate_.microstrip_analysis(f, strip_).capacitance() - plate) / 2;
    const double a = std::exp(-0.1 * std::exp(2.33 - 2.53 * w / h));
    // The fringe on the side of a neighbour. Far apart it returns to the full fringe; as s goes to
    // 0 the tanh term tends to 8, leaving fringe / (1 + 8 a).
    const double inner_fringe = fringe / (1 + a * h / s * std::tanh(8 * s / h));
    constexpr double rounded_quarter_pi = 0.785398163397;  // results depend on these digits
    const double gap_in_dielectric =
        er * eps0 * (-std::log(std::tanh(rounded_quarter_pi * s / h)) / pi + t / s) +
        0.65 * fringe * (0.02 * std::sqrt(er) * h / s + 1 - 1 / square(er));
    const double gap_in_air = eps0 * (t / s + kk_ratio(s / (s + 2 * w)));
    return {(plate + 2 * fringe) / 4, (plate + fringe + inner_fringe) / 4, (plate + 2 * inner_fringe) / 4,
            (gap_in_dielectric + gap_in_air - inner_fringe) / 8};
}

/// Kirschning, Jansen and Koster's right-angle bend.
chain_matrix microstrip_spiral::corner(double omega) const
{
    const auto [w, er, h, hu, t] = strip_;
    const double u = w / h;
    const double c = h * ((10.35 * er + 2.5) * u * u + (2.6 * er + 5.64) * u) * 1e-12;
    const double l = 220 * h * (1 - 1.35 * std::exp(-0.18 * std::pow(u, 1.39))) * 1e-9;
    return tee_section(omega * l, omega * c, omega * l);
}

chain_matrix microstrip_spiral::spiral_ms_network(double surface_resistance, double f) const
{
    const double omega = two_pi * f;
    const capacitances c = capacitances_at(f);
    const chain_matrix bend = corner(omega);
    const std::size_t n = inductors_.size();
    const bool single_turn = n <= 4;

    chain_matrix chain;
    for (std::size_t k = 0; k < n; ++k) {
        const auto [length, own, image] = inductors_[k];
        // The first four and the last five segments. Of ten, only k = 4 has two neighbours. The
        // sum k + 5 is used because n - 5 would wrap round for a small unsigned n.
        const bool at_edge = k < 4 || k + 5 >= n;
        const double to_ground = single_turn ? c.alone : at_edge ? c.one_neighbour : c.two_neighbours;
        const double across = single_turn ? 0 : c.mutual;

        // The floor keeps r * r + x * x above 0 for a lossless metal even if x is 0.
        const double r = length * std::max(surface_resistance, 1e-20) / strip_.width;
        const double x = omega * (own - image);
        // The added term is the real part of square(omega * image) / (r + ix), the resistance
        // reflected by a coupled loop of impedance r + ix.
        const complex z{r + r * square(omega * image) / (r * r + x * x), x};  // with the ground's loss
        const auto shunt = chain_matrix::shunt({0, omega * length * to_ground});
        chain = chain * shunt * chain_matrix::series(z / (1.0 + 1i * omega * length * across * z)) * shunt;
        if (k + 1 < n)
            chain = chain * bend;
    }
    return chain;
}

// In a pi section B is the series impedance, D - 1 is B times the input shunt and A - 1 is B times
// the output shunt, so D rebuilds the first branch and A the last. An overpass of 2 halves a
// branch's reactance, which doubles its capacitance. The factor must not be 0.
chain_matrix spiral_two_port_matrix(const chain_matrix& chain, double overpass)
{
    const auto shunt = [&](complex diagonal) {
        if (diagonal == 1.0)
            return chain_matrix{};  // at DC the branch is lost in rounding
        const complex z = chain.B / (diagonal - 1.0);
        return chain_matrix::shunt(1.0 / complex(z.real(), z.imag() / overpass));
    };
    return shunt(chain.D) * chain_matrix::series(chain.B) * shunt(chain.A);
}

}  // namespace pellam
