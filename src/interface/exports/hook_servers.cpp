#include "interface/exports/hook_servers.h"

#include "framework/device_batch_base.h"

namespace pellam {

namespace {

/// For the methods that a server does not list, below its count. The zero is as wide as a pointer, so
/// the host may read it as 0, false or null.
hook_trampoline zero_below(std::uint32_t count, std::uint32_t method)
{
    return method < count ? serve_constant<std::uintptr_t{0}>() : nullptr;
}

}  // namespace

hook_trampoline stamp_hook_server(std::uint32_t method)
{
    switch (method) {
    case 2: return serve<&stamp_descriptor::count>();
    case 3: return serve<&stamp_descriptor::list_a_size>();
    case 4: return serve<&stamp_descriptor::list_a_begin>();
    case 5: return serve<&stamp_descriptor::list_a_end>();
    case 6: return serve<&stamp_descriptor::list_b_begin>();
    case 7: return serve<&stamp_descriptor::list_b_end>();
    default: return zero_below(12, method);  // 8 to 11 are the bounds of the empty lists c and d
    }
}

hook_trampoline topology_hook_server(std::uint32_t method)
{
    switch (method) {
    case 0: return serve<&topology_base::category_count>();
    case 3: return serve<&topology_base::num_terminals>();
    case 6: return serve<&topology_base::num_model_parameters>();
    case 7: return serve<&topology_base::num_instance_parameters>();
    case 13: return serve<&topology_base::terminal_name>();
    case 15: return serve<&topology_base::model_parameter_name>();
    case 16: return serve<&topology_base::instance_parameter_name>();
    case 17: return serve_constant<std::uint32_t{1}>();
    case 19: return serve<&topology_base::get_stamp>();
    case 24:
    case 25:
    case 27:
    case 31:
    case 33:
    case 34: return serve_constant<no_index>();
    default: return zero_below(35, method);
    }
}

hook_trampoline device_batch_hook_server(std::uint32_t method)
{
    switch (method) {
    case 0: return serve<&device_batch_base::get_topology>();
    case 1: return serve<&device_batch_base::total_instance_count>();
    case 2: return serve<&device_batch_base::pick_preferred>();
    case 3: return serve<&device_batch_base::new_model>();
    case 4: return serve_by_address<&device_batch_base::new_instance>();
    case 5: return serve_by_address<&device_batch_base::edit_model>();
    case 6: return serve_by_address<&device_batch_base::edit_instance>();
    case 7: return serve_by_address<&device_batch_base::read_model>();
    case 8: return serve_by_address<&device_batch_base::read_instance>();
    case 9: return serve_by_address<&device_batch_base::instance_offset>();
    case 10: return serve_by_address<&device_batch_base::detach_inst_run>();
    case 11: return serve_by_address<&device_batch_base::remove_instance>();
    case 12: return serve_by_address<&device_batch_base::release_model_entry>();
    case 13: return serve<&device_batch_base::notify>();
    case 14: return serve<&device_batch_base::handler_for>();
    case 15: return serve_by_address<&device_batch_base::instance_less>();
    case 16: return serve<&device_batch_base::set_hook>();
    case 19: return serve_by_address<&device_batch_base::dump_instance>();
    case 20: return serve_by_address<&device_batch_base::mark_instance>();
    case 21: return serve_by_address<&device_batch_base::unmark_instance>();
    case 22: return serve<&device_batch_base::clear_instance_marks>();
    case 23: return serve<&device_batch_base::get_model_name>();
    default: return zero_below(25, method);
    }
}

hook_trampoline parameter_modifier_hook_server(std::uint32_t method)
{
    switch (method) {
    case 0: return serve<&parameter_modifier_base::set_real>();
    case 1: return serve<&parameter_modifier_base::set_integer>();
    case 2: return serve<&parameter_modifier_base::set_string>();
    case 3: return serve<&parameter_modifier_base::set_inherited>();
    case 4: return serve<&parameter_modifier_base::set_bool>();
    case 5: return serve<&parameter_modifier_base::set_real_element>();
    case 7: return serve<&parameter_modifier_base::resize_vector>();
    case 8: return serve<&parameter_modifier_base::commit_model>();
    case 9: return serve<&parameter_modifier_base::commit_instance>();
    case 10: return serve<&parameter_modifier_base::is_instance_modifier>();
    case 11: return serve<&parameter_modifier_base::is_edit>();
    case 12: return serve<&parameter_modifier_base::set_terminal_count>();
    case 13: return serve<&parameter_modifier_base::is_parameter>();
    case 14: return serve<&parameter_modifier_base::set_name>();
    case 15: return serve<&parameter_modifier_base::status>();
    case 16: return serve<&parameter_modifier_base::set_string_element>();
    default: return zero_below(17, method);
    }
}

hook_trampoline parameter_reader_hook_server(std::uint32_t method)
{
    switch (method) {
    case 0: return serve<&parameter_reader_base::get_real>();
    case 2: return serve<&parameter_reader_base::get_string>();
    default: return zero_below(7, method);  // 4 is get_real_element, and no parameter is a vector
    }
}

}  // namespace pellam
