/*
 * Builds the two-port admittance matrix of a coplanar line that changes cross-section, by chaining
 * uniform sections. For each frequency the number of sections is chosen first, and the staircase
 * is cut again only if that number has changed. Each section's line values are then brought to the
 * frequency and its chain matrix is multiplied in, and the product becomes admittances at the end.
 */
#include "elements/lines/taper.h"

#include <cmath>

namespace pellam {

cpw_taper::cpw_taper(const parameter_list& parameters, taper_law law, Substrate& substrate)
    : distElement(substrate, 2), law_(law)
{
    const auto [W1, W2, G1, G2, P] = unpack<5>(parameters);
    from_ = {W1, G1};
    to_ = {W2, G2};
    length_ = P;
}

void cpw_taper::setup_static()
{
    require(is_coplanar(medium_), unsupported_medium);
    reject_if(from_.width <= 0 || to_.width <= 0, "Encountered negative line width value");
    reject_if(length_ <= 1e-10, "Physical length is below model limit");
    require_valid(substrate_.er() >= -1, "ER", substrate_.er());  // or there is no wavelength to cut by
    substrate_.setup_metal_dc();
}

// The widest lateral change is measured in wavelengths, s. With a 1 mm change, er = 9 and 1 GHz,
// the wavelength is 134 mm and s = 0.00746, so 100 sqrt(s) = 8.6 gives 8 sections. The two laws
// meet at s = 1 with 100 sections. At f = 0 the wavelength is infinite, s is 0 and the floor of
// one section applies.
int cpw_taper::section_count(double f) const
{
    const double wavelength = c0 / (std::sqrt((substrate_.er() + 1) / 2) * std::abs(f));
    const double change =
        std::max(std::abs(to_.width - from_.width), std::abs(to_.outer_width() - from_.outer_width()));
    const double s = change / wavelength;
    const double count = std::trunc(100 * (s <= 1 ? std::sqrt(s) : s));
    // Checked while still a double, since converting a value beyond the range of int is undefined.
    require(count <= 10000, "The taper is too wide for this frequency: it needs more than 10000 sections");
    return std::max(static_cast<int>(count), 1);
}

void cpw_taper::compute_line(loss_mode mode, section& piece) const
{
    if (medium_ == medium::cpw)
        substrate_.cpw_line(mode, piece.cross_section, piece.line);
    else
        substrate_.gcpw_line(mode, piece.cross_section, piece.line);
}

void cpw_taper::cut_into_sections(int count)
{
    const auto step_mean = law_ == taper_law::linear ? linear_step_mean : exponential_step_mean;
    sections_.clear();
    for (int i = 0; i < count; ++i) {
        const double width = step_mean(from_.width, to_.width, i, count);
        // The outer width is stepped, not the gap, so under the exponential law the gap itself is
        // not exponential.
        const double outer = step_mean(from_.outer_width(), to_.outer_width(), i, count);
        sections_.push_back({{width, (outer - width) / 2}});
        compute_line(loss_mode::quasi_static, sections_.back());
    }
}

chain_matrix cpw_taper::tapered_line_abcd(double f)
{
    const int count = section_count(f);
    if (count != std::ssize(sections_))
        cut_into_sections(count);

    chain_matrix chain;
    for (section& piece : sections_) {
        // This overwrites the line values in the stored section; only the cross-section stays as
        // it was cut.
        compute_line(loss_mode::at_frequency, piece);
        const element_vector_set& line = piece.line.second;
        // Matrix products do not commute: multiplying on the right in index order keeps the first
        // section at port 1.
        chain = chain * line_section(line.z0, line.gamma(f) * (length_ / count));
    }
    return chain;
}

complex_matrix cpw_taper::network_at(double f)
{
    // Must come first, because compute_line is given no frequency and relies on the substrate's.
    substrate_.set_frequency(f);
    return abcd_to_y(tapered_line_abcd(f));
}

}  // namespace pellam
