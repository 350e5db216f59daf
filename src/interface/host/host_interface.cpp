#include "interface/host/host_interface.h"

#include <omp.h>

#include <utility>

namespace pellam {

using enum host_hook_id;

namespace {

/// Reports a null handle straight to the host: unprefixed, and whether or not errors are enabled.
bool exists(const void* handle, const char* complaint)
{
    if (handle)
        return true;
    error_manager& manager = current_error_manager();
    manager.report(manager.register_context("models", root_context), severity::error, complaint, complaint);
    return false;
}

constexpr const char* no_model_to_set = "Trying to set parameter on non-existing model";

}  // namespace

void* host_interface::set_hook(std::uint32_t id, void* value)
{
    const host_hook_id hook{id};
    if (hook > last || current_error_manager().set_hook(hook, value))
        return nullptr;

    if (hook == thread_context) {  // each thread has a slot of its own, so they may all do this at once
        store_thread_context(value);
        return nullptr;
    }

    void* previous = std::exchange(hooks_[hook], value);
    switch (hook) {
    case current_scope: return previous;
    case read_option_fn: size_thread_contexts(); break;
    case host_hook_id::host_data_view: view_host_data(); break;
    default: break;
    }
    return nullptr;
}

void host_interface::size_thread_contexts()
{
    constexpr double most_threads = 65536;
    const double threads = read_host_option("num_threads", 1.0);
    thread_contexts_.resize(threads >= 1 && threads <= most_threads ? static_cast<std::size_t>(threads) : 1);
}

void host_interface::store_thread_context(void* value)
{
    const auto thread = static_cast<std::size_t>(omp_get_thread_num());
    if (thread < thread_contexts_.size())
        thread_contexts_[thread] = value;
}

void host_interface::view_host_data()
{
    if (!hooks_.has(host_data_fn))
        return;
    if (void* const* words = hooks_.call<void* const*>(host_data_fn, context()))
        host_data_view_ = host_data{{words[0], words[1]}, words};
}

void* host_interface::scope() const
{
    return hooks_[hooks_.has(current_scope) ? current_scope : outer_scope];
}

host_model host_interface::define_model(const char* name, const char* type) const
{
    return {hooks_.call<void*>(define_model_fn, context(), name, type, scope())};
}

void host_interface::set_model_real_parameter(host_model model, const char* name, double value) const
{
    if (exists(model.handle, no_model_to_set))
        hooks_.call(set_model_real_fn, model.handle, name, value);
}

void host_interface::set_model_string_parameter(host_model model, const char* name, const char* value) const
{
    if (exists(model.handle, no_model_to_set))
        hooks_.call(set_model_string_fn, model.handle, name, value);
}

void host_interface::set_model_vector_parameter(host_model model, const char* name,
                                                std::span<const double> values) const
{
    hooks_.call(set_model_vector_fn, model.handle, name, values.data(),
                static_cast<std::uint32_t>(values.size()));
}

void host_interface::finish_host_model(host_model model) const
{
    if (exists(model.handle, "Trying to commit modifications on non-existing model"))
        hooks_.call(commit_model_fn, context(), model.handle);
}

host_instance host_interface::create_instance(const char* name, const char* model_name) const
{
    // Unlike a model, an instance never falls back to the outer scope.
    return {hooks_.call<void*>(create_instance_fn, context(), name, model_name, hooks_[current_scope])};
}

void host_interface::set_instance_real_parameter(host_instance instance, const char* name, double value) const
{
    if (exists(instance.handle, "Trying to set parameter on non-existing instance"))
        hooks_.call(set_instance_real_fn, instance.handle, name, value);
}

void host_interface::connect_terminal(host_instance instance, std::uint32_t device_terminal) const
{
    hooks_.call(connect_terminal_fn, instance.handle, device_terminal);
}

void host_interface::connect_named_node(host_instance instance, const char* node, bool local) const
{
    void* target = instance.handle ? instance.handle : hooks_[current_scope];
    const std::string name = local && !instance.handle ? context_path + "." + node : node;
    hooks_.call(connect_node_fn, target, name.c_str(), static_cast<std::uint32_t>(local));
}

void host_interface::finish_host_instance(host_instance instance) const
{
    if (exists(instance.handle, "Trying to commit modifications on non-existing instance"))
        hooks_.call(commit_instance_fn, context(), instance.handle);
}

std::span<const double> host_interface::get_frequency_list() const
{
    const double* list = nullptr;
    std::uint32_t count = 0;
    hooks_.call(get_frequencies_fn, context(), &list, &count);
    return {list, list ? count : 0};
}

double host_interface::read_host_option(const char* name, double fallback) const
{
    double value = fallback;
    if (hooks_.has(read_option_fn))
        hooks_.call(read_option_fn, name, &value);
    return value;
}

void host_interface::notify_reference(const std::string& referrer, const std::string& referenced) const
{
    if (hooks_.has(note_reference_fn))
        hooks_.call(note_reference_fn, scope(), referrer.c_str(), referenced.c_str());
}

std::uint8_t* host_interface::host_flag(void* object) const
{
    return hooks_.has(host_flag_fn) ? hooks_.call<std::uint8_t*>(host_flag_fn, context(), object) : nullptr;
}

}  // namespace pellam
