/*
 * Describes a transmission line to the host by its constants per length and places one instance of
 * the line's physical length. The line's constants and length are worked out and checked first,
 * then the host's callbacks, and only then is a name taken and the model defined, followed by the
 * instance that refers to it by that name.
 */
#include "models/common/w_element.h"

#include "interface/host/messages.h"

#include <array>

namespace pellam {

namespace {

/// The near end and its reference, then the far end and its reference.
std::array<std::uint32_t, 4> line_wiring(std::uint32_t terminal_count)
{
    // Two terminals are the line's ends, both measured against ground. With three, terminal 2 is
    // the reference of both ends; otherwise terminals 2 and 3 serve the near and the far end.
    switch (terminal_count) {
    case 2: return {0, ground, 1, ground};
    case 3: return {0, 2, 1, 2};
    default: return {0, 2, 1, 3};
    }
}

void define_rlgc_model(const host_interface& host, const std::string& name, const rlgc_constants& line)
{
    const host_model model = host.define_model(name.c_str(), "w_element");
    host.set_model_string_parameter(model, "modeltype", "RLGC");
    host.set_model_real_parameter(model, "N", 1.0);
    host.set_model_real_parameter(model, "Ro", line.Ro);
    host.set_model_real_parameter(model, "Lo", line.Lo);
    host.set_model_real_parameter(model, "Go", line.Go);
    host.set_model_real_parameter(model, "Co", line.Co);
    host.set_model_real_parameter(model, "Rs", line.Rs);
    host.set_model_real_parameter(model, "Gd", line.Gd);
    host.finish_host_model(model);
}

}  // namespace

bool detail::check_line_width(host_interface& host, double width)
{
    // A NaN is not caught by this comparison; it goes on to the finiteness check in
    // evaluate_on_substrate.
    const bool impossible = width <= 0;
    if (impossible)
        report_message(host, severity::error, "The physical width (w = $1) has to be positive", width);
    return !impossible;
}

void detail::define_w_element(const device_instance& instance, transmission_line& line,
                              const Substrate& substrate, std::uint32_t terminal_count,
                              const w_element_options& options, std::string (*number)())
{
    rlgc_constants constants{};
    // A domain error from the line becomes a refusal here, carrying the line's own text.
    run_element(element_errors::reported, [&] { constants = line.w_element_parameters(); });
    const double length = line.electrical_to_physical_length();
    check_limits(instance, substrate);
    check_finite_result(
        std::array{constants.Ro, constants.Lo, constants.Co, constants.Rs, constants.Gd, length});

    host_interface& host = instance.host;
    const std::array wiring = line_wiring(terminal_count);
    require_definition_callbacks(host, wiring);
    // Calling `number` uses up a number, so it waits until the checks above have passed.
    const std::string name = options.prefix + number();
    define_rlgc_model(host, name, constants);
    if (options.reports_length)
        report_message(host, severity::information, "Equivalent physical length = $1", length);

    const host_instance placed = host.create_instance("w", name.c_str());
    host.set_instance_real_parameter(placed, "n", 1.0);
    host.set_instance_real_parameter(placed, "l", length);
    connect_nodes(host, placed, wiring);
    host.finish_host_instance(placed);
}

}  // namespace pellam
