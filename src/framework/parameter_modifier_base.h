#pragma once

#include "framework/answers.h"
#include "framework/parameter_block.h"
#include "interface/host/messages.h"

#include <cstdint>
#include <string>

namespace pellam {

/// The editor of one card or one instance: it takes parameters by name, then commits them.
class parameter_modifier_base {
public:
    explicit parameter_modifier_base(host_interface& host) : host_(host) {}
    parameter_modifier_base(const parameter_modifier_base&) = delete;
    parameter_modifier_base& operator=(const parameter_modifier_base&) = delete;
    virtual ~parameter_modifier_base() = default;

    virtual set_result set_real(const char* name, double value) = 0;
    virtual set_result set_integer(const char* name, std::int32_t value) = 0;
    virtual set_result set_bool(const char* name, bool value) = 0;
    virtual set_result set_string(const char* name, const char* text) = 0;
    set_result set_inherited(const void* source, const char* type);

    // No parameter is a vector, so these only find out whose name it is.
    set_result set_real_element(const char* name, double value, std::uint32_t index);
    set_result set_string_element(const char* name, const char* text, std::uint32_t index);
    virtual set_result resize_vector(const char* name, std::uint32_t length) = 0;

    /// The card's entry index, or `no_index`.
    virtual std::uint32_t commit_model() { return no_index; }
    /// The instance's handle, or `no_index`.
    virtual std::uint32_t commit_instance() { return no_index; }

    virtual answer is_instance_modifier() const = 0;
    virtual bool is_edit() const = 0;
    virtual bool set_terminal_count(std::uint32_t /*count*/) { return false; }
    virtual answer is_parameter(const char* /*name*/) const { return answer::no; }
    void set_name(const char* path) { host_.context_path = path; }
    verdict status() const { return status_value_; }

protected:
    virtual set_result set_vector_element(const char* name) = 0;

    /// Stores a number, with a warning if it is out of range. False when the block has no such number.
    template <class Block, class Value>
    bool store_number(Block& block, const char* name, Value value)
    {
        const store_result result = block.set_parameter(name, static_cast<double>(value));
        if (result == store_result::out_of_range)
            report_message(host_, severity::warning, "parameter $1 (=$2) is outside the range $3.", name,
                           value, Block::range_text(name));
        return result != store_result::not_declared;
    }

    /// For a string parameter that the host sets with a number, such as a card called 5.
    set_result set_real_as_string(const char* name, double value);
    set_result refuse_text(const char* name, const char* text);
    set_result refuse_vector(const std::string& what);

    /// However a commit ends, the name given for it is used up.
    class commit_scope {
    public:
        explicit commit_scope(host_interface& host) : host_(host) {}
        commit_scope(const commit_scope&) = delete;
        commit_scope& operator=(const commit_scope&) = delete;
        ~commit_scope() { host_.context_path.clear(); }

    private:
        host_interface& host_;
    };

    static constexpr const char* out_of_memory = "memory allocation failed";
    static constexpr const char* unknown_error = "unknown error";

    host_interface& host_;
    verdict status_value_ = verdict::refused;
};

}  // namespace pellam
