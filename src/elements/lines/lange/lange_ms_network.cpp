#include "elements/lines/lange/lange_ms_network.h"

#include "elements/core/chain_matrix.h"
#include "elements/core/errors.h"
#include "elements/core/gauss_elimination.h"

#include <algorithm>
#include <cmath>

// Every chain matrix here is normalised to the impedance of the whole-width line.

namespace pellam {

namespace {

struct modal_chains {
    chain_matrix even;
    chain_matrix odd;

    modal_chains between(const chain_matrix& before, const chain_matrix& after) const
    {
        return {before * even * after, before * odd * after};
    }
};

modal_chains lange_ms_embed_sections(const modal_chains& chains, const chain_matrix& section)
{
    return chains.between(section.reversed(), section);
}

double phase_constant(double eeff, double f)
{
    return two_pi * f * std::sqrt(eeff) / lange_ms_c;
}

chain_matrix lange_ms_line_section(double z, complex gl)
{
    if (std::abs(gl.real()) < 87.498234)
        return line_section(z, gl);
    const complex saturated = 43.749117 * std::exp(complex(0, gl.real() < 0 ? -gl.imag() : gl.imag()));
    const complex sinh = gl.real() < 0 ? -saturated : saturated;
    return {saturated, z * sinh, sinh / z, saturated};
}

/// Only the even mode drives current through the wires. Half of their impedance goes to each end.
modal_chains lange_ms_coupled_section(const microstrip_lange& coupler, const even_odd_lines& modes, double h,
                                      double z_ref, double f)
{
    const auto line = [&](double mode_pair::*mode) {
        const complex gamma{modes.attenuation.*mode, phase_constant(modes.eeff.*mode, f)};
        return lange_ms_line_section(modes.z0.*mode / z_ref, gamma * coupler.length);
    };
    const auto [r, l] =
        lange_ms_bond_wires(coupler.wires, 2 * (coupler.fingers.width + coupler.fingers.spacing), h, f);
    const auto half_wires = chain_matrix::series(complex(r, two_pi * f * l) / (2 * z_ref));
    return {half_wires * line(&mode_pair::even) * half_wires, line(&mode_pair::odd)};
}

/// A dielectric of er <= 1 has no filling factor. The section takes it as 1.01, and so does all that follows
/// it: `er` is the coupler's own copy of the substrate's.
wave_parameters lange_ms_taper_section(const Substrate& substrate, double& er, double width, double f)
{
    const double h = substrate.h();
    const microstrip strip{width, er, h, substrate.cover_height_or(open_cover), substrate.metal_thickness()};
    const quasi_static_line line = substrate.microstrip_analysis(f, strip);
    const double beta = phase_constant(line.eeff, f);

    if (er <= 1)
        er = 1.01;
    const double eeff = line.eeff <= 1 ? 1.01 : line.eeff;
    double alpha = er / eeff * beta / 2 * (eeff - 1) / (er - 1) * substrate.tand();
    if (const double rs = substrate.surface_resistance(); rs > 0)
        alpha += std::sqrt(eeff) * substrate.aux_routine_18({width / h, strip.hu / h, er, strip.t / h}) * rs /
                 (h * line.z0);
    return {line.z0, {alpha, beta}};
}

/// A taper from w1 to w2, with a step for each tenth of w1 by which it widens.
chain_matrix lange_ms_stepped_cascade(const Substrate& substrate, double& er, double w1, double w2,
                                      double length, double z_ref, double f)
{
    chain_matrix chain;
    if (!(length > 0))
        return chain;
    const int steps = w2 > w1 ? static_cast<int>(std::clamp(10 * (w2 - w1) / w1, 0.0, 30.0)) : 1;
    for (int k = 0; k < steps; ++k) {
        const auto [z, gamma] = lange_ms_taper_section(substrate, er, linear_step_mean(w1, w2, k, steps), f);
        chain = chain * line_section(z.real() / z_ref, gamma * (length / steps));
    }
    return chain;
}

/// The two mitres of the feed corners, in radians.
struct mitre_angles {
    double first;
    double second;
};

/// A mitred corner of the feed: where along the coupler it ends, and how wide it is where the fingers end.
struct mitre {
    double reach;
    double start_width;
};

mitre mitre_of(double angle, double feed_width, double set_back, double run)
{
    const double slope = std::tan(angle);
    return {feed_width / slope + set_back, slope * run};
}

/// Adds the tapers that reach beyond the fingers' connections, and the line by which one outruns the other.
modal_chains lange_ms_interconnect_network(const modal_chains& chains, const Substrate& substrate, double& er,
                                           const microstrip_lange& coupler, mitre_angles angles,
                                           quasi_static_line whole, double f)
{
    const auto [count, w, s] = coupler.fingers;
    const double connections = count * (w + s) / 2 + w;
    const mitre first = mitre_of(angles.first, coupler.feed_width, 0, connections);
    const mitre second = mitre_of(angles.second, coupler.feed_width, w + s, w);
    if (first.reach == second.reach)
        return chains;

    const auto beyond = [&](mitre m) { return std::max(m.reach - connections, 0.0); };
    const auto taper = [&](mitre m) {
        return lange_ms_stepped_cascade(substrate, er, m.start_width, coupler.feed_width, beyond(m), whole.z0,
                                        f);
    };
    const chain_matrix t1 = taper(first);  // first, for a dielectric that it raises holds for the second too
    const chain_matrix t2 = taper(second);
    const double difference = std::abs(beyond(first) - beyond(second));
    return lange_ms_embed_sections(chains.between(t2.transposed() * t1, {}),
                                   line_section(1, {0, phase_constant(whole.eeff, f) * difference}));
}

/// The corner where a feed line meets the coupler, after Kirschning, Jansen and Koster's mitred bend.
chain_matrix lange_ms_junction_network(double width, double h, double er, double f)
{
    if (h <= 0)
        return {};
    const double u = width / h;
    const double l = (1 - 1.062 * std::exp(-0.177 * std::pow(u, 0.947))) * h * 4.4e-7;
    const double c = ((3.93 * er + 0.62) * u * u + (7.6 * er + 3.8) * u) * h * 1e-12;
    return tee_section(two_pi * f * l, two_pi * f * c, two_pi * f * l);
}

struct modal_scattering {
    explicit modal_scattering(const chain_matrix& m)
        : s21(2.0 / (m.A + m.B + m.C + m.D)), s11((m.A + m.B - m.C - m.D) * s21 / 2.0),
          s22((-m.A + m.B - m.C + m.D) * s21 / 2.0)
    {}

    complex s21;
    complex s11;
    complex s22;
};

complex_matrix four_port_scattering(const modal_chains& chains)
{
    const modal_scattering e(chains.even);
    const modal_scattering o(chains.odd);
    const complex through = e.s21 + o.s21;
    const complex isolated = e.s21 - o.s21;
    return 0.5 * complex_matrix{{e.s11 + o.s11, e.s11 - o.s11, isolated, through},
                                {e.s11 - o.s11, e.s11 + o.s11, through, isolated},
                                {isolated, through, e.s22 + o.s22, e.s22 - o.s22},
                                {through, isolated, e.s22 - o.s22, e.s22 + o.s22}};
}

}  // namespace

complex_matrix lange_ms_network(const Substrate& substrate, const microstrip_lange& coupler,
                                const even_odd_lines& modes, quasi_static_line whole, double f,
                                ms_network_mode mode)
{
    // Judged in radians, so that an angle too small to have any is refused.
    const mitre_angles angles{coupler.first_mitre / degrees_per_radian,
                              coupler.second_mitre / degrees_per_radian};
    for (const double angle : {angles.first, angles.second})
        require(angle > 0 && angle <= pi / 2, "Encountered metted angle line out of range [0, 90 ]");
    if (f <= 0)
        f = 1;

    double er = substrate.er();
    modal_chains chains = lange_ms_coupled_section(coupler, modes, substrate.h(), whole.z0, f);
    chains = lange_ms_interconnect_network(chains, substrate, er, coupler, angles, whole, f);
    if (mode == ms_network_mode::with_junctions) {
        // The lines so far are normalised to the reference as given; the junctions and the conversion need it
        // positive.
        if (whole.z0 <= 0)
            whole.z0 = 50;
        chains = lange_ms_embed_sections(
            chains, lange_ms_junction_network(coupler.feed_width, substrate.h(), er, f).normalised(whole.z0));
    }

    const complex_matrix s = four_port_scattering(chains);
    const complex_matrix one = complex_matrix::identity(4);
    return (1 / whole.z0) * (complex_lu_inverse(one + s) * (one - s));
}

}  // namespace pellam
