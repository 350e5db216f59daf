/*
 * Turns a flat parameter list into the admittance matrix of an interdigitated coupler, in two
 * stages. The constructor takes the lengths off the end of the list; setup_static then picks a
 * branch by medium, unpacks what is left and stores the static solution. network_at tells the
 * branches apart by the optionals they filled: microstrip_, or else fingers_ with or without
 * feed_. setup_static therefore has to run before network_at.
 */
#include "elements/lines/lange/lange_coupler.h"

#include "elements/core/spectral/sda_lines.h"

#include <cmath>
#include <utility>

namespace pellam {

namespace {

double take_last(parameter_list& parameters)
{
    require(!parameters.empty(), wrong_parameter_count);
    const double last = parameters.back();
    parameters.pop_back();
    return last;
}

}  // namespace

coupled_lines lange_line_matrices(const Substrate& substrate, int count, strip finger, double wall,
                                  double middle_frequency)
{
    // Checked before the cast, so that n - 1 below cannot wrap around: one finger gives an empty
    // list of gaps.
    require_valid(count >= 1 && count <= 20, "N", count);
    const auto n = static_cast<std::size_t>(count);
    strip_description description{.widths = std::vector(n, finger.width),
                                  .gaps = std::vector(n - 1, finger.gap),
                                  .reference_frequency = std::max(middle_frequency, 0.0)};
    if (count > 1)
        description.walls = {wall, wall};
    if (count > 10) {
        description.nsum = 1000;
        description.relerror = 1e-12;
    }
    coupled_blocks blocks;
    sda_setup_lines(substrate, loss_mode::quasi_static, description, blocks);
    return blocks.first;
}

lange_coupler::lange_coupler(parameter_list parameters, Substrate& substrate, length_kind length_mode)
    : distElement(substrate, 4), geometry_(std::move(parameters))
{
    // Here the list ends in E, F, so F has to come off first to leave E at the back for the next
    // call.
    if (length_mode == length_kind::electrical)
        reference_frequency_ = take_last(geometry_);
    length_ = take_last(geometry_);
}

void lange_coupler::setup_static()
{
    substrate_.setup_metal_dc();
    if (is_coplanar(medium_))
        set_up_coplanar();
    else if (medium_ == medium::layered)
        set_up_layered();
    else if (medium_ == medium::microstrip)
        set_up_microstrip();
    else
        throw std::domain_error(unsupported_medium);
}

mtl_section lange_coupler::solve_section(double count, strip finger, double wall,
                                         double middle_frequency) const
{
    // The modes are solved at the middle frequency, but degrees become metres at the reference
    // frequency, using the even and odd permittivities of these same lines.
    const coupled_lines lines =
        lange_line_matrices(substrate_, truncated_count(count), finger, wall, middle_frequency);
    const double length =
        reference_frequency_ ? coupled_section_length(lines, length_, *reference_frequency_) : length_;
    return {lines, length, {finger.width, substrate_.surface_resistance(), middle_frequency}};
}

void lange_coupler::set_up_coplanar()
{
    const auto [first_f, one, middle_f, WF, GF, N, W, S, SO, WA, HA] = unpack<11>(geometry_);
    // The feed comes first because the fingers' leads take their inductance per metre from it. SO
    // serves twice, as the length of the feed and as the distance of the side walls.
    feed_.emplace(substrate_, strip{WF, GF}, SO);
    fingers_.emplace(solve_section(N, {W, S}, SO, middle_f), finger_geometry{W, S, WA, HA},
                     feed_->connecting_inductance());
}

void lange_coupler::set_up_layered()
{
    const auto [first_f, one, middle_f, WF, W, S, N, WA, HA] = unpack<9>(geometry_);
    mtl_section section = solve_section(N, {W, S}, 0, middle_f);
    line_blocks connecting_line;
    substrate_.static_line_parameters({WF}, connecting_line);
    fingers_.emplace(std::move(section), finger_geometry{W, S, WA, HA}, connecting_line.first.inductance());
}

void lange_coupler::set_up_microstrip()
{
    const auto [N, W, S, WF, wires, diameter, pitch, mitre1, mitre2] = unpack<9>(geometry_);
    microstrip_lange& coupler = microstrip_.emplace(microstrip_lange{
        {truncated_count(N), W, S}, WF, {truncated_count(wires), diameter, pitch}, mitre1, mitre2, length_});
    // Four fingers of 20 um with gaps of 10 um span 30 * 4 - 10 = 110 um, as no gap follows the
    // last one.
    whole_width_ = (S + W) * N - S;  // from the finger count as given, unlike the fingers themselves
    substrate_.static_line_parameters({whole_width_}, whole_width_line_);
    static_modes_ = lange_ms_even_odd(substrate_, coupler.fingers);
    // Until this conversion coupler.length holds degrees. The mean is taken over square roots, not
    // permittivities: 4 and 9 give 2.5 squared, 6.25, rather than 6.5.
    if (reference_frequency_) {
        const double mean_index =
            (std::sqrt(static_modes_.eeff.even) + std::sqrt(static_modes_.eeff.odd)) / 2;
        coupler.length = physical_length(length_, *reference_frequency_, square(mean_index));
    }
}

complex_matrix lange_coupler::microstrip_network(const microstrip_lange& coupler, double f)
{
    substrate_.line_parameters_at(f, {whole_width_}, whole_width_line_);
    return lange_ms_network(substrate_, coupler,
                            lange_ms_line_driver(substrate_, coupler.fingers, static_modes_, f),
                            whole_width_line_.second, f);
}

complex_matrix lange_coupler::network_at(double f)
{
    // If nothing has been set up, value() below throws std::bad_optional_access.
    if (microstrip_)
        return microstrip_network(*microstrip_, f);
    return feed_ ? lange_cpw_network(fingers_.value(), *feed_, f)
                 : lange_medium4_network(fingers_.value(), f);
}

}  // namespace pellam
