#pragma once

#include "elements/core/element.h"
#include "models/common/device_model.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace pellam {

using frequency_list = std::span<const double>;

/// What sets one model's "s_element" apart from the others'.
struct s_element_options {
    const char* prefix;  ///< of the host model's name
    /// The rest of that name. By default, a number that counts up.
    std::function<std::string(const Substrate&)> suffix{};
    /// The model's own check before the substrate is looked for, once the host has given its frequencies.
    /// It reports its own complaint, and answers whether to go on.
    std::function<bool()> check_first{};
    /// The model's own complaints, which come before any other once the substrate is found.
    std::function<void()> check{};
    element_errors errors = element_errors::left_to_framework;
    std::uint32_t reference = ground;  ///< the node that the ports are measured against
    bool n_negative_on_instance = false;
};

/// A stub stands between its two terminals, or between the first and ground if that is the only one.
inline std::uint32_t stub_reference(std::uint32_t terminal_count)
{
    return terminal_count == 1 ? ground : 1;
}

namespace detail {

using element_factory = std::function<std::unique_ptr<Element>(Substrate&, frequency_list)>;

verdict define_s_element(const device_instance& instance, const s_element_options& options,
                         const element_factory& make_element);

}  // namespace detail

/// Sweeps an element over the host's frequencies, and defines its scattering parameters at 50 ohm in the
/// host, with one instance wired to the device. A failure defines nothing and uses up no name.
///
/// `build` makes the element from the substrate and, if it takes them, the frequencies.
template <class T, class Build>
verdict define_s_element(const evaluation<T>& instance, s_element_options options, Build build)
{
    if (!options.suffix)
        options.suffix = [](const Substrate& /*substrate*/) { return next_host_model_number<T>(); };

    return detail::define_s_element(instance, options, [&](Substrate& substrate, frequency_list frequencies) {
        if constexpr (std::is_invocable_v<Build, Substrate&>)
            return std::make_unique<decltype(build(substrate))>(build(substrate));
        else
            return std::make_unique<decltype(build(substrate, frequencies))>(build(substrate, frequencies));
    });
}

}  // namespace pellam
