/*
 * Holds the metal and dielectric state of a substrate and computes line parameters from it. A
 * static call builds the metal layers and their DC resistance first; calls at a frequency then
 * update the conductor and choose a model by medium, either a closed formula or the
 * spectral-domain solver. Further methods turn results into per-metre constants, wave impedance
 * and propagation constant, and cut a taper into short uniform sections. The free functions at the
 * end give stripline impedance and the mean dimension of a taper step.
 */
#include "elements/core/substrate.h"

#include "elements/core/elliptic.h"
#include "elements/core/errors.h"
#include "elements/core/spectral/sda_lines.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pellam {

namespace {

constexpr double length_floor = 1e-25;  // m, added to a width or height that divides

line_constants constants_of(quasi_static_line line, double tand)
{
    return {.L = line.inductance(), .G = tand * line.capacitance(), .C = line.capacitance()};
}

}  // namespace

Substrate::Substrate(const metal_stack& metal) : metal_(metal)
{
    // Alone, a first layer of default thickness only lends its resistance. In a stack it is really there.
    auto& [first, second, third] = metal_.layers;
    // Without this, setup_metal_dc() would stop at the first layer and drop the ones above it.
    if (first.thickness == 0 && second.thickness > 0)
        first.thickness = default_metal_thickness;
}

// Rebuilds the layer list from the metal stack, so it can be called repeatedly. The first layer
// without a positive thickness ends the stack, whatever follows it.
void Substrate::setup_metal_dc()
{
    layers_.clear();
    metal_thickness_ = 0;
    for (const metal_layer& layer : metal_.layers) {
        if (!(layer.thickness > 0))
            break;
        layers_.push_back(layer);
        metal_thickness_ += layer.thickness;
    }
    // The default thickness enters the resistance alone. metal_thickness_ stays 0, so the geometry
    // treats the strip as infinitely thin.
    if (const metal_layer& first = metal_.layers.front(); first.thickness == 0)
        layers_.push_back({first.resistivity, default_metal_thickness});
    conductor_ = conductor_at(0);
}

// Frequency and conductor state are set together, as the resistance and the roughness factor both
// depend on f.
void Substrate::set_frequency(double f)
{
    frequency_ = f;
    conductor_ = conductor_at(f);
}

conductor_state Substrate::conductor_at(double f) const
{
    const auto [rs, delta] = metal_stack_resistance(metal_layers(), f);
    return {rs * roughness_factor(metal_.roughness, delta), delta};
}

void Substrate::static_line_parameters(strip line, line_blocks& blocks)
{
    // The metal comes first because the line models below use its total thickness.
    setup_metal_dc();
    // The layered media are solved at the substrate's frequency, which is wherever another element left it.
    const double current = std::exchange(frequency_, 0);
    compute_line_by_medium(loss_mode::quasi_static, line, blocks);
    frequency_ = current;
}

void Substrate::line_parameters_at(double f, strip line, line_blocks& blocks)
{
    set_frequency(f);
    compute_line_by_medium(loss_mode::at_frequency, line, blocks);
}

// Puts frequency_ back afterwards, so that later users of it, such as rlgc_to_zc_gamma(), are not
// moved to the reference.
void Substrate::line_parameters_at_reference(double f, strip line, line_blocks& blocks)
{
    const double current = frequency_;
    line_parameters_at(f, line, blocks);
    frequency_ = current;
}

void Substrate::static_line_parameters(const strip_description& lines, coupled_blocks& blocks)
{
    setup_metal_dc();
    // In other media this call prepares the metal and leaves the blocks alone.
    if (medium() == medium::layered_slot)
        sda_setup_lines(*this, loss_mode::quasi_static, lines, blocks);
}

void Substrate::line_parameters_at(double f, const strip_description& lines, coupled_blocks& blocks)
{
    set_frequency(f);
    if (medium() == medium::layered_slot)
        sda_setup_lines(*this, loss_mode::at_frequency, lines, blocks);
}

void Substrate::compute_line_by_medium(loss_mode mode, strip line, line_blocks& blocks) const
{
    switch (medium()) {
    case medium::microstrip: microstrip_line(mode, line.width, blocks); break;
    case medium::stripline: stripline_line(mode, line.width, blocks); break;
    case medium::offset_stripline: offset_stripline_line(mode, line.width, blocks); break;
    case medium::layered:
    case medium::layered_slot: sda_single_line(*this, mode, line.width, {}, blocks); break;
    case medium::cpw: cpw_line(mode, line, blocks); break;
    case medium::grounded_cpw: gcpw_line(mode, line, blocks); break;
    default: throw std::domain_error(unsupported_medium);
    }
    // The constants of coplanar lines come from the static block, so that has to be filled before
    // a call at a frequency.
    if (is_coplanar(medium()))
        blocks.second.constants =
            line_z0_to_lc({line.width, er(), h(), hu(), metal_thickness_}, blocks.first, tand());
}

line_constants Substrate::line_z0_to_lc(const microstrip& geometry, quasi_static_line line, double tand) const
{
    const auto [w, er, h, hu, t] = geometry;
    reject_if(w <= 0, "Input data:  W < 0.0, or W = 0.0");
    reject_if(h <= 0, "Input data: substrate height h < 0.0, or h = 0.0");

    switch (medium()) {
    // Coplanar lines use the impedance and permittivity passed in. The other media ignore that
    // argument and work them out again from the geometry.
    case medium::cpw:
    case medium::grounded_cpw: return constants_of(line, tand);
    case medium::stripline: return constants_of({er, stripline_z0(w, 2 * (h + t), t, er)}, tand);
    case medium::offset_stripline: return constants_of({er, offset_stripline_z0(geometry)}, tand);
    case medium::microstrip: {
        // Lengths are passed on in units of the substrate height, and a cover height of 0 means
        // one at 100 heights.
        const double unit = h + length_floor;
        const double cover = hu == 0 ? 100 * h : hu;
        // Only part of the field is in the dielectric.
        const double q = std::sqrt(10 * h / (w + length_floor) + 1);
        // For w = h and er = 4, q is 3.32 and the loss tangent is reduced to 0.88 of its value.
        // For a very wide strip q tends to 1 and the full value counts.
        return constants_of(microstrip_quasi_static({w / unit, cover / unit, er, t / unit}),
                            tand / (1 + (q - 1) / (er * (q + 1))));
    }
    default: return {};
    }
}

/// The two halves in parallel, each that of a centred line, less a fitted correction.
double Substrate::offset_stripline_z0(const microstrip& geometry) const
{
    const double w = geometry.width;
    const double t = geometry.t;
    const double b = h();
    const auto [closer, farther] = std::minmax({strip_offset(), b - t - strip_offset()});
    // A strip within this tolerance of the middle needs no correction.
    if (std::abs(b - 2 * closer - t) / (b + length_floor) <= 0.0001)
        return stripline_z0(w, b, t, geometry.er);

    // Each side is mirrored about the strip, so its plate spacing is twice its distance plus the
    // thickness.
    const double za = stripline_z0(w, 2 * farther + t, t, geometry.er);
    const double zb = stripline_z0(w, 2 * closer + t, t, geometry.er);
    constexpr double impedance_sum_floor = 1e-25;  // ohm, so that two halves of no impedance give none
    // Two equal halves give their own impedance back; 60 and 40 ohm give 48.
    const double parallel = 2 * za * zb / (za + zb + impedance_sum_floor);
    // The first power holds the distance of the strip's centre from the middle, as a fraction of
    // b. It vanishes for a centred strip and grows to one side, so the correction only ever lowers
    // the impedance.
    const double z0 = parallel - 0.125 * 0.8168140899333463 * square(parallel) *
                                     std::pow(std::abs(0.5 - (0.5 * t + closer) / b), 2.2) *
                                     std::pow(std::abs((w + t) / b), 2.9);
    reject_if(z0 <= 0,
              "The model limits have been reached. Please use the Tolvar Fieldsolver in this case to "
              "build the TRL model.");
    return z0;
}

wave_parameters Substrate::rlgc_to_zc_gamma(const element_vector_set& line) const
{
    // At least 1 Hz, so that omega cannot be 0 and leave a lossless line with 0 / 0.
    const double f = std::max(frequency_, 1.0);
    const double omega = two_pi * f;
    const auto [R, L, G, C, weight] = line.constants;
    // Returning early matters: with empty constants z / y is not a number, and a factor of 0 would
    // not remove it.
    if (weight == 1)
        return {line.z0, line.gamma(f)};
    const complex z{R, omega * L};
    const complex y{G, omega * C};
    return {(1 - weight) * std::sqrt(z / y) + weight * line.z0,
            (1 - weight) * std::sqrt(z * y) + weight * line.gamma(f)};
}

taper_section Substrate::taper_section_geometry(const stepped_taper& taper, int index, double f) const
{
    using enum taper_profile;
    const bool in_gap = taper.profile == linear_gap || taper.profile == exponential_gap;
    const bool linear = taper.profile == linear_width || taper.profile == linear_gap;
    // A pointer to member lets one expression step either the width or the gap; the other keeps
    // its value from taper.from.
    const auto dimension = in_gap ? &strip::gap : &strip::width;

    strip section = taper.from;
    // Sections count from 1 and the step functions from 0.
    section.*dimension = (linear ? linear_step_mean : exponential_step_mean)(
        taper.from.*dimension, taper.to.*dimension, index - 1, taper.sections);

    if (medium() == medium::microstrip) {
        const taper_section_line line = in_gap ? aux_routine_24(section, f) : aux_routine_23(section, f);
        return {line.z0, line.beta(f) * std::sqrt(line.dispersion)};
    }
    const taper_section_line line = in_gap ? aux_routine_28(section, f) : aux_routine_27(section, f);
    return {line.z0, two_pi * f * std::sqrt(er()) / c0};
}

double stripline_z0(double width, double b, double t, double er)
{
    const double x = t / b;
    const double u = width / b;
    reject_if(x > u || x > 0.9, "STRIPLINE conductor width exceeds model limits");

    const double z = 30.0 / std::sqrt(er);
    // Thin strips use the elliptic form. Above u = 5 the tanh is within 1e-6 of 1, and a simple
    // asymptote replaces it.
    if (x < 1e-5)
        return u > 5.0 ? pi * z / (u + 0.4412712) : pi * z * kk_ratio(std::tanh(pi * u / 2));

    // With width = b, t = 0.1 b and er = 1, a is about 2.04 and the impedance 55.5 ohm; er = 4
    // halves it.
    const double m = 6 * (1 - x) / (3 - x);
    const double p = std::pow(0.0796 * x / (u + 1.1 * x), m);
    const double a = 8 * (1 - x) / (pi * u + x * (1 - 0.5 * std::log(square(x / (2 - x)) + p)));
    return z * std::log(1 + a / 2 * (a + std::sqrt(a * a + 6.27)));
}

double linear_step_mean(double a, double b, int i, int n)
{
    // The value midway through step i: from 1 to 3 in four steps, the first is 1.25.
    return a + (i + 0.5) * (b - a) / n;
}

double exponential_step_mean(double a, double b, int i, int n)
{
    // The mean of both ends of the step. From 1 to 4 in two steps the ends are 1, 2 and 4, which
    // gives 1.5 and 3. The logarithm needs a and b to be nonzero and of one sign.
    const double growth = std::log(b / a) / n;
    return 0.5 * a * (std::exp(growth * i) + std::exp(growth * (i + 1)));
}

}  // namespace pellam
