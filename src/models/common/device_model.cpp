/*
 * Runs the evaluation of a model that stands on a substrate and turns its failures into host
 * messages and a verdict. evaluate_on_substrate is the frame: it finds the substrate, runs the
 * early checks and then calls the model's `define`. The helpers used inside `define`, such as
 * run_element, check_limits and check_finite_result, complain by throwing, and the frame catches
 * what they throw. require_definition_callbacks and connect_nodes read the same wiring list, the
 * first before anything is defined in the host, the second once there is an instance to connect.
 */
#include "models/common/device_model.h"

#include "interface/host/messages.h"
#include "interface/host/substrate_registry.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

namespace pellam {

namespace {

// The first value that is not finite throws, so only one is named: the instance's own go first, in
// table order, then the card's. `values` runs parallel to `table`, which is why one index serves
// both. A parameter still at `not_given` passes, because the largest double is finite.
void check_finite_parameters(const device_instance& instance, const Substrate& s)
{
    for (std::size_t k = 0; k < instance.table.size(); ++k)
        require_valid(std::isfinite(instance.values[k]), instance.table[k].name, instance.values[k]);

    const auto& [first, second, third] = s.metal().layers;
    // These are the names on the substrate card, so the message points at what the designer can
    // change there.
    const std::initializer_list<std::pair<const char*, double>> card{{"H", s.h()},
                                                                     {"ER", s.er()},
                                                                     {"TAND", s.tand()},
                                                                     {"HU", s.hu()},
                                                                     {"MET1", first.resistivity},
                                                                     {"T1", first.thickness},
                                                                     {"MET2", second.resistivity},
                                                                     {"T2", second.thickness},
                                                                     {"MET3", third.resistivity},
                                                                     {"T3", third.thickness},
                                                                     {"RGH", s.metal().roughness},
                                                                     {"MSAT", s.msat()},
                                                                     {"MREM", s.mrem()},
                                                                     {"TANM", s.tanm()}};
    for (const auto& [name, value] : card)
        require_valid(std::isfinite(value), name, value);
}

bool within(limit valid, double value)
{
    // A value of 0 passes for `none` and `not_negative` but not for `positive`. A NaN fails each
    // comparison and so passes only for `none`.
    return valid == limit::none || value > 0 || (value == 0 && valid == limit::not_negative);
}

}  // namespace

verdict evaluate_on_substrate(const device_instance& instance, const std::function<void()>& own_checks,
                              const std::function<void(Substrate&)>& define)
{
    host_interface& host = instance.host;
    // This shared pointer keeps the substrate alive while `define` works on it, whatever happens
    // to its place in the registry.
    const boost::shared_ptr<Substrate> substrate = find_substrate(host, instance.substrate_name);
    if (!substrate) {
        report_message(host, severity::error, "Substrate ($1) not found", instance.substrate_name);
        return verdict::refused;
    }
    try {
        // Calling an empty std::function would throw, and models without checks of their own pass
        // one.
        if (own_checks)
            own_checks();
        check_finite_parameters(instance, *substrate);
        define(*substrate);
        return verdict::accepted;
    } catch (const invalid_parameter& invalid) {
        report_message(host, severity::error, not_valid_format, invalid.name, invalid.value);
    } catch (const refusal& reason) {
        report_text(host, severity::error, reason.what());
    }
    return verdict::refused;
}

void check_limits(const device_instance& instance, const Substrate& substrate)
{
    require_valid(substrate.h() > 0, "H", substrate.h());
    require_valid(substrate.tand() >= 0, "TAND", substrate.tand());
    for (std::size_t k = 0; k < instance.table.size(); ++k)
        require_valid(within(instance.table[k].valid, instance.values[k]), instance.table[k].name,
                      instance.values[k]);
}

void check_finite_result(std::span<const double> result)
{
    refuse_unless(std::ranges::all_of(result, [](double value) { return std::isfinite(value); }),
                  "The result is not finite: the parameters are outside the range of the model");
}

void run_element(element_errors handling, const std::function<void()>& computation)
{
    try {
        computation();
    } catch (const invalid_parameter&) {
        // Passed on untouched, whatever `handling` says, so that evaluate_on_substrate can report
        // the parameter's name and value.
        throw;
    } catch (const std::domain_error& error) {
        if (handling == element_errors::left_to_framework)
            throw;
        const char* text = *error.what() != '\0' ? error.what() : "Unknown exception";
        if (handling == element_errors::printed_and_reported)
            std::cout << "  Exception: " << text << std::endl;
        // The new exception copies the text, which may belong to `error` and would end with it.
        throw refusal(text);
    }
}

void require_definition_callbacks(const host_interface& host, std::span<const std::uint32_t> wiring)
{
    using enum host_hook_id;
    for (const host_hook_id id : {define_model_fn, set_model_real_fn, set_model_string_fn, commit_model_fn,
                                  create_instance_fn, set_instance_real_fn, commit_instance_fn})
        host.hooks().require(id);
    // Only the kinds of connection that occur in the wiring are asked for: {0, 1, ground} needs
    // both callbacks, {0, 1} only the one for terminals.
    for (const std::uint32_t node : wiring)
        host.hooks().require(node == ground ? connect_node_fn : connect_terminal_fn);
}

void connect_nodes(const host_interface& host, host_instance instance, std::span<const std::uint32_t> wiring)
{
    for (const std::uint32_t node : wiring) {
        if (node == ground)
            host.connect_named_node(instance, "0", false);
        else
            host.connect_terminal(instance, node);
    }
}

}  // namespace pellam
