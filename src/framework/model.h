#pragma once

#include "framework/answers.h"
#include "framework/parameter_block.h"
#include "interface/host/host_interface.h"

#include <array>
#include <cstdint>

namespace pellam {

template <class T>
struct instance_parameters : parameter_block<T::instance_table, T::instance_string_table> {};

template <class T>
struct model_parameters : parameter_block<T::model_table, T::model_string_table> {};

/// An instance that is being committed. The model may adjust its parameters: they are filed as it
/// leaves them.
template <class T>
struct evaluation {
    instance_parameters<T>& parameters;
    host_interface& host;
    std::uint32_t terminal_count;  ///< how many of the device's terminals the host connected
};

/// How a model's numeric parameters are spelled when the host asks for their names.
enum class spelling { upper_case, lower_case };

/// What the framework asks of a model T, with the answers of a model that has nothing to say.
/// T hides what it needs to, and adds:
///
///     static constexpr const char* model_name;
///     static constexpr std::array terminals;
///     static verdict evaluate(evaluation<T>);
struct model_defaults {
    static constexpr std::array<parameter_entry, 0> instance_table{};
    static constexpr std::array<string_parameter_entry, 0> instance_string_table{};
    static constexpr std::array<parameter_entry, 0> model_table{};
    static constexpr std::array<string_parameter_entry, 0> model_string_table{};
    static constexpr spelling names_shown = spelling::upper_case;

    /// At the commit of a card, which it may change before the card is stored.
    static verdict setup_model(auto& /*card*/, host_interface& /*host*/) { return verdict::accepted; }
    /// After `setup_model`.
    static verdict check_model(const auto& /*card*/, bool /*is_new*/) { return verdict::accepted; }
    /// When the host starts on a new instance, which holds its defaults.
    static void on_new_instance(auto& /*parameters*/, const auto& /*card*/) {}
    /// After a successful `evaluate`.
    static verdict check_instance(const auto& /*parameters*/, bool /*is_new*/) { return verdict::accepted; }
};

}  // namespace pellam
