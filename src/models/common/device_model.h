#pragma once

#include "elements/core/errors.h"
#include "elements/core/substrate.h"
#include "framework/device_batch.h"
#include "framework/model.h"

#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>

// What the twenty models that stand on a substrate have in common.

namespace pellam {

inline constexpr limit positive = limit::positive;
inline constexpr limit not_negative = limit::not_negative;

/// The default of a parameter that the model fills in when the designer leaves it out.
inline constexpr double not_given = std::numeric_limits<double>::max();

struct device_model : model_defaults {
    static constexpr std::array instance_string_table{string_parameter_entry{"SUBSTRATE", ""}};
};

inline constexpr std::array one_terminal{"n1"};
inline constexpr std::array two_terminals{"n1", "n2"};
inline constexpr std::array three_terminals{"n1", "n2", "n3"};
inline constexpr std::array four_terminals{"n1", "n2", "n3", "n4"};

/// An error that the model reports itself, with the verdict `refused`. Any other exception is left to the
/// framework, which reports it too, but leaves the modifier's status as it was.
class refusal : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

inline void refuse_unless(bool condition, const char* complaint)
{
    if (!condition)
        throw refusal(complaint);
}

/// Complains when `condition` holds. A comparison with a NaN does not, and leaves it to the finiteness check.
inline void refuse_if(bool condition, const char* complaint)
{
    refuse_unless(!condition, complaint);
}

/// An instance being evaluated, as far as the code common to all models needs to know it.
struct device_instance {
    template <class T>
    device_instance(const evaluation<T>& e)
        : host(e.host), table(T::instance_table), values(e.parameters.values()),
          substrate_name(e.parameters.text("SUBSTRATE"))
    {}

    host_interface& host;
    std::span<const parameter_entry> table;
    std::span<const double> values;
    const std::string& substrate_name;
};

/// Finds the instance's substrate, runs the model's own checks, makes sure that the parameters of both are
/// finite, and runs `define` on it. A refusal or an invalid parameter becomes one message and the verdict
/// `refused`. The model's own complaints come first, also for a parameter that is not finite.
verdict evaluate_on_substrate(const device_instance& instance, const std::function<void()>& own_checks,
                              const std::function<void(Substrate&)>& define);

/// Holds the instance to the limits in its table, and the card to a positive height and a passive
/// dielectric. This follows the element's work, whose own complaints are the more telling ones.
void check_limits(const device_instance& instance, const Substrate& substrate);

void check_finite_result(std::span<const double> result);

/// Who reports the domain errors of an element.
enum class element_errors { left_to_framework, reported, printed_and_reported };

void run_element(element_errors handling, const std::function<void()>& computation);

/// The number of model T's next host model, counted from 0 over all its batches.
template <class T>
std::string next_host_model_number()
{
    static std::uint32_t host_model_counter = 0;
    return std::to_string(static_cast<std::int32_t>(host_model_counter++));
}

/// Stands in a list of device terminals for the ground node.
inline constexpr std::uint32_t ground = no_index;

/// Fails, while nothing has been defined yet, unless the host can take a model and an instance so wired.
void require_definition_callbacks(const host_interface& host, std::span<const std::uint32_t> wiring);
void connect_nodes(const host_interface& host, host_instance instance, std::span<const std::uint32_t> wiring);

}  // namespace pellam
