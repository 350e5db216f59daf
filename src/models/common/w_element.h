#pragma once

#include "elements/lines/transmission_line.h"
#include "models/common/device_model.h"

#include <string>

namespace pellam {

struct w_element_options {
    const char* prefix;  ///< of the host model's name, which ends in a number that counts up
    bool reports_length = false;
};

namespace detail {

bool check_line_width(host_interface& host, double width);

void define_w_element(const device_instance& instance, transmission_line& line, const Substrate& substrate,
                      std::uint32_t terminal_count, const w_element_options& options,
                      std::string (*number)());

}  // namespace detail

/// Defines a line's six constants in the host, with one instance of the line's length wired to the device.
/// A failure defines nothing and uses up no name. `build` makes the line from the substrate.
template <class T, class Build>
verdict define_w_element(const evaluation<T>& instance, const w_element_options& options, Build build)
{
    if (!detail::check_line_width(instance.host, instance.parameters["W"]))
        return verdict::refused;
    return evaluate_on_substrate(instance, {}, [&](Substrate& substrate) {
        auto line = build(substrate);
        detail::define_w_element(instance, line, substrate, instance.terminal_count, options,
                                 next_host_model_number<T>);
    });
}

}  // namespace pellam
