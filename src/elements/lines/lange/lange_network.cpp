#include "elements/lines/lange/lange_network.h"

#include "elements/core/elliptic.h"
#include "elements/core/errors.h"
#include "elements/core/gauss_elimination.h"
#include "elements/core/network_conversions.h"
#include "elements/core/spectral/sda_solve.h"
#include "elements/lines/wire_inductance.h"

#include <cmath>
#include <utility>

namespace pellam {

using std::size_t;

namespace {

/// What lies between each finger end and its port: near ends, then far ends. `b` is the inductance of a
/// bridge and `p` that of one finger pitch of line.
small_vector<double> lead_inductances(size_t fingers, double b, double p)
{
    // clang-format off
    switch (fingers) {
    case 3: return {b, p, 0,                  0, p, b};
    case 4: return {0, b, 2 * p, 0,           b, 0, 0, b};
    case 5: return {0, b, 2 * p, 0, b,        b, 0, 2 * p, b, 0};
    case 6: return {0, b, 2 * p, 2 * p, b, 0, b, 0, 3 * p, b, 0, b};
    default: return {};
    }
    // clang-format on
}

quasi_static_line ungrounded_feed(strip feed, double h, double er, double in_air)
{
    constexpr double feed_eps0 = 8.8541853e-12;  // results depend on these digits
    const double k =
        std::sqrt(std::expm1(pi * feed.width / h) / std::expm1(pi * (feed.gap + feed.width) / h));
    const double c = feed_eps0 * (2 * in_air + (er - 1) / kk_ratio(k));
    const double eeff = c / (2 * feed_eps0 * in_air);
    return {eeff, std::sqrt(eeff) / (c0 * c)};
}

quasi_static_line grounded_feed(strip feed, double h, double er, double in_air)
{
    const double k = std::sqrt(std::expm1(pi * feed.gap / h) / std::expm1(pi * (feed.gap + feed.width) / h));
    const double c = eps0 * (in_air + er * kk_ratio(k));
    const double eeff = c / (eps0 * (in_air + kk_ratio(k)));
    return {eeff, std::sqrt(eeff) / (c0 * c)};
}

/// A strip with a coplanar ground on one side.
quasi_static_line feed_parameters(const Substrate& substrate, strip feed)
{
    const double in_air = kk_ratio(std::sqrt(feed.gap / (feed.gap + feed.width)));
    return (substrate.medium() == medium::cpw ? ungrounded_feed : grounded_feed)(feed, substrate.h(),
                                                                                 substrate.er(), in_air);
}

}  // namespace

tied_fingers::tied_fingers(mtl_section section, finger_geometry geometry, double connecting_inductance)
    : section_(std::move(section))
{
    const size_t n = section_.line_count();
    const double pitch = geometry.width + geometry.spacing;
    lead_inductance_ =
        lead_inductances(n, bridge_inductance(geometry.bridge_width, 2 * (pitch + geometry.bridge_height)),
                         pitch * connecting_inductance);

    const size_t first_port_parity = n == 3 ? 1 : 0;  // of three fingers, port 1 has the middle one
    for (size_t end = 0; end < lead_inductance_.size(); ++end)
        port_of_end_.push_back(2 * (end / n) + (end % n + first_port_parity) % 2);
}

double tied_fingers::working_frequency(double f) const
{
    constexpr double lowest = mtl_section::lowest_modal_frequency;
    return f <= 0 || (f < lowest && !section_.has_resistance()) ? lowest : f;
}

complex_matrix tied_fingers::four_port_admittance(double working_f) const
{
    complex_matrix y(4, 4);
    const size_t ends = port_of_end_.size();
    if (ends == 0)
        return y;

    const complex_matrix section = section_.mtl_section_network(working_f);
    const auto loading = complex_matrix::generate(ends, ends, [&](size_t p, size_t q) {
        return section(p, q) * complex(0, two_pi * working_f * lead_inductance_[q]) + (p == q ? 1.0 : 0.0);
    });
    const complex_matrix with_leads = complex_lu_inverse(loading) * section;

    // Summing one triangle and mirroring it makes the network exactly reciprocal.
    for (size_t i = 0; i < ends; ++i)
        for (size_t k = 0; k < ends; ++k)
            if (const size_t p = port_of_end_[i], q = port_of_end_[k]; p <= q)
                y(q, p) = y(p, q) += with_leads(i, k);
    return y;
}

feed_line::feed_line(const Substrate& substrate, strip section, double feed_length)
    : quasi_static_line(feed_parameters(substrate, section)), length(feed_length)
{}

double feed_line::connecting_inductance() const
{
    constexpr double rounded_c_squared = 8.987554305625e16;  // results depend on these digits
    return eeff / (rounded_c_squared * capacitance());
}

complex_matrix lange_cpw_network(const tied_fingers& fingers, const feed_line& feed, double f)
{
    // Referred to the feed's own impedance, a length of feed at every port is one factor on S.
    const double working_f = fingers.working_frequency(f);
    const complex delay = std::exp(complex(0, -2 * feed.beta(working_f) * feed.length));
    return s_to_y(delay * y_to_s(fingers.four_port_admittance(working_f), feed.z0), feed.z0);
}

complex_matrix lange_medium4_network(const tied_fingers& fingers, double f)
{
    return fingers.four_port_admittance(fingers.working_frequency(f));
}

double coupled_section_length(const coupled_lines& lines, double degrees, double f)
{
    double even = 0;
    double odd = 0;
    for (size_t m = 0; m < lines.modes.size(); ++m) {
        bool all_forward = true;
        bool alternating = true;
        for (size_t s = 1; s < lines.modes.size(); ++s) {
            all_forward &= !(lines.current(s, m) < 0);
            alternating &= !(lines.current(s, m) / lines.current(s - 1, m) > 0);
        }
        if (all_forward)
            even = lines.modes[m].eeff;
        if (alternating)
            odd = lines.modes[m].eeff;
    }
    require(even + odd > 0, root_not_found);  // the search has found modes of the box instead
    return physical_length(degrees, f, (even + odd) / 2);
}

}  // namespace pellam
