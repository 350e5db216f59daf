/*
 * Turns the modes of n coupled lines into a 2n-port admittance matrix. The constructor inverts the
 * modal voltages once, and that inverse later splits a voltage on one line into modes. From 100 Hz
 * up, each mode gives a coth and a csch, summed with current weights; below that the lines are
 * separate resistors.
 */
#include "elements/lines/lange/mtl_section.h"

#include "elements/core/crout_lu.h"
#include "elements/core/errors.h"
#include "elements/core/spectral/green_function.h"
#include "elements/core/spectral/sda_solve.h"

#include <cmath>
#include <iostream>
#include <utility>

namespace pellam {

using std::size_t;

namespace {

real_matrix inverse_modal_voltages(const coupled_lines& lines)
{
    const size_t n = lines.modes.size();
    const auto inverse = real_matrix_invert(real_matrix::generate(
        n, n, [&](size_t s, size_t m) { return lines.impedance(s, m) * lines.current(s, m); }));
    require(inverse.has_value(), root_not_found);
    return *inverse;
}

struct modal_admittance {
    complex coth;
    complex csch;
};

modal_admittance admittance_of_mode(complex gl)
{
    // Past 70 nepers csch is below 1e-30 and coth is 1 or -1, so the limits serve, and cosh
    // squared cannot overflow.
    if (std::abs(gl.real()) >= 70)
        return {std::copysign(1.0, gl.real()), 0};
    const double c = std::cos(gl.imag());
    const double s = std::sin(gl.imag());
    double ch = std::cosh(gl.real());
    double sh = std::sinh(gl.real());
    // |sinh(gamma L)|^2. A lossless line has no admittance at DC or at a whole number of half waves. One
    // with a trace of loss has, and gives the same scattering parameters to a few millionths.
    double d = ch * ch - c * c;
    // With 1e-6 in place of the real part, gl = 0 gives d = 1e-12 and a coth near 1e6 instead of a
    // division by zero.
    if (std::abs(d) < 1e-12) {
        ch = std::cosh(1e-6);
        sh = std::sinh(1e-6);
        d = ch * ch - c * c;
    }
    return {{ch * sh / d, -c * s / d}, {c * sh / d, -ch * s / d}};
}

}  // namespace

// The inverse is taken from lines_, not from the moved argument, so lines_ must stay declared
// before inverse_voltage_.
mtl_section::mtl_section(coupled_lines lines, double length, dc_values dc)
    : lines_(std::move(lines)), inverse_voltage_(inverse_modal_voltages(lines_)), length_(length), dc_(dc)
{}

complex_matrix mtl_section::mtl_section_network(double f) const
{
    return f >= lowest_modal_frequency ? mtl_section_network_high(f) : resistor_network(f);
}

complex_matrix mtl_section::mtl_section_network_high(double f) const
{
    const size_t n = line_count();
    small_vector<modal_admittance> modes;
    for (const line_mode& mode : lines_.modes)
        modes.push_back(admittance_of_mode(
            complex(mode.attenuation(), std::sqrt(mode.eeff) * sda_wavenumber(f * 1e-9)) * length_));

    complex_matrix y(2 * n, 2 * n);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            complex self = 0;
            complex transfer = 0;
            for (size_t m = 0; m < n; ++m) {
                // The current on line j in mode m for one volt on line i.
                const double weight = lines_.current(j, m) * inverse_voltage_(m, i);
                self += weight * modes[m].coth;
                transfer -= weight * modes[m].csch;
            }
            y(i, j) = y(n + i, n + j) = self;
            y(i, n + j) = y(n + i, j) = transfer;
        }
    }
    return y;
}

complex_matrix mtl_section::resistor_network(double f) const
{
    require(has_resistance(), "Lines without resistance have no admittance matrix below 100 Hz");
    const size_t n = line_count();
    const double g = dc_.width / (dc_.surface_resistance * length_);
    complex_matrix y(2 * n, 2 * n);
    for (size_t i = 0; i < n; ++i) {
        if (dc_.middle_frequency > 0 && f > 0)
            std::cout << "result[ " << (2 * n + 1) * (i + 1)
                      << "]= " << g / std::sqrt(f / dc_.middle_frequency) << std::endl;
        y(i, i) = y(n + i, n + i) = g;
        y(i, n + i) = y(n + i, i) = -g;
    }
    return y;
}

}  // namespace pellam
