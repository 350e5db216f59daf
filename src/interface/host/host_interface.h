#pragma once

#include "interface/host/error_manager.h"
#include "interface/host/file_name_resolver.h"
#include "interface/host/host_hook_id.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pellam {

/// A model or an instance that the host is building for the library. Null when the host declined.
struct host_model {
    void* handle;
};
struct host_instance {
    void* handle;
};

/// Two words borrowed from the host, and where they came from.
struct host_data {
    std::array<void*, 2> words;
    const void* source;
};

/// One batch's way to the host: its callbacks and handles, and the name of what is being committed.
class host_interface {
public:
    explicit host_interface(const char* model_name) : context_name(model_name) {}

    /// Installs a callback or a handle. Answers the previous scope for `current_scope`, else null.
    void* set_hook(std::uint32_t id, void* value);

    const hook_table& hooks() const { return hooks_; }
    topology_side_file_name_resolver resolver() const { return topology_side_file_name_resolver(hooks_); }
    const std::vector<void*>& thread_contexts() const { return thread_contexts_; }
    const std::optional<host_data>& host_data_view() const { return host_data_view_; }

    host_model define_model(const char* name, const char* type) const;
    void set_model_real_parameter(host_model model, const char* name, double value) const;
    void set_model_string_parameter(host_model model, const char* name, const char* value) const;
    void set_model_vector_parameter(host_model model, const char* name, std::span<const double> values) const;
    void finish_host_model(host_model model) const;

    host_instance create_instance(const char* name, const char* model_name) const;
    void set_instance_real_parameter(host_instance instance, const char* name, double value) const;
    /// The two ways to connect the instance's next free terminal.
    void connect_terminal(host_instance instance, std::uint32_t device_terminal) const;
    void connect_named_node(host_instance instance, const char* node, bool local) const;
    void finish_host_instance(host_instance instance) const;

    /// The analysis frequencies in hertz. They stay the host's, and last for one evaluation.
    std::span<const double> get_frequency_list() const;

    // A host need not offer these three.
    double read_host_option(const char* name, double fallback) const;
    void notify_reference(const std::string& referrer, const std::string& referenced) const;
    /// The byte that the host keeps for the object being processed, or null.
    std::uint8_t* host_flag(void* object) const;

    std::string context_path;             ///< dotted name of the card or instance being processed
    const char* current_model_name = "";  ///< the model last set up or evaluated
    const char* context_name;             ///< what the batch's message context is called
    message_context context_id = 0;       ///< 0 until the first message registers it

private:
    void* context() const { return hooks_[host_hook_id::host_context]; }
    void* scope() const;
    void size_thread_contexts();
    void store_thread_context(void* value);
    void view_host_data();

    hook_table hooks_;
    std::vector<void*> thread_contexts_;
    std::optional<host_data> host_data_view_;
};

}  // namespace pellam
