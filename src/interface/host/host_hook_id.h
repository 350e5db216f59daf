#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace pellam {

/// What the host installs with `set_hook`. The numbers in between are stored and never read.
enum class host_hook_id : std::uint32_t {
    host_context = 0,
    outer_scope = 1,
    current_scope = 2,
    create_instance_fn = 3,
    set_instance_real_fn = 5,
    connect_node_fn = 8,
    connect_terminal_fn = 9,
    commit_instance_fn = 13,
    define_model_fn = 14,
    set_model_real_fn = 16,
    set_model_string_fn = 17,
    set_model_vector_fn = 18,
    commit_model_fn = 19,
    reserved_manager_fn = 27,
    register_context_fn = 28,
    is_enabled_fn = 29,
    report_fn = 30,
    thread_context = 31,
    read_option_fn = 36,
    get_frequencies_fn = 38,
    send_context_value_fn = 51,
    context_number_fn = 52,
    context_text_fn = 53,
    send_real_flag_fn = 54,
    send_value_9_fn = 55,
    send_value_10_fn = 56,
    note_reference_fn = 70,
    host_data_fn = 76,
    host_data_view = 77,
    free_string_fn = 81,
    resolve_file_name_fn = 82,
    intern_format_fn = 88,
    host_flag_fn = 90,
    last = 91,
};

/// The handles and functions that the host has installed, by id.
class hook_table {
public:
    void*& operator[](host_hook_id id) { return slots_.at(static_cast<std::size_t>(id)); }
    void* operator[](host_hook_id id) const { return slots_.at(static_cast<std::size_t>(id)); }

    bool has(host_hook_id id) const { return (*this)[id] != nullptr; }

    void require(host_hook_id id) const
    {
        if (!has(id))
            throw std::runtime_error("The host has not installed callback " +
                                     std::to_string(static_cast<std::uint32_t>(id)));
    }

    /// Calls a host function. The types of the arguments spell its signature.
    template <class Result = void, class... Arguments>
    Result call(host_hook_id id, Arguments... arguments) const
    {
        require(id);
        return reinterpret_cast<Result (*)(Arguments...)>((*this)[id])(arguments...);
    }

private:
    std::array<void*, static_cast<std::size_t>(host_hook_id::last) + 1> slots_{};
};

}  // namespace pellam
