#pragma once

#include "interface/host/host_hook_id.h"

#include <cstdint>
#include <string>

namespace pellam {

enum class severity : std::uint32_t { information = 0, warning = 3, error = 4 };

/// A message context, numbered by the host.
using message_context = std::uint32_t;

inline constexpr message_context root_context = 0;
inline constexpr message_context failed_context = 0xFFFFFFFF;

/// Where every message of the library goes.
class error_manager {
public:
    virtual ~error_manager() = default;

    virtual int report(message_context context, severity level, const char* message, const char* format) = 0;
    virtual message_context register_context(const char* name, message_context parent) = 0;
    virtual int send_context_value(message_context context, std::uint32_t value) = 0;
    virtual std::uint32_t context_number(message_context context) = 0;
    virtual bool is_enabled(message_context context, severity level) = 0;
    /// A copy of `text` that the host keeps, for formats that are made at run time.
    virtual const char* intern_format(const char* text) = 0;
    virtual std::string context_text(message_context context) = 0;
    virtual bool send_real_flag(double value, bool flag) = 0;
    virtual int send_value_9(std::uint32_t value) = 0;
    virtual int send_value_10(std::uint32_t value) = 0;
};

/// Forwards each operation to a host callback, and answers neutrally while that callback is missing.
class error_manager_proxy final : public error_manager {
public:
    /// Stores a message callback. False when `id` names something else.
    bool set_hook(host_hook_id id, void* callback);

    int report(message_context context, severity level, const char* message, const char* format) override;
    message_context register_context(const char* name, message_context parent) override;
    int send_context_value(message_context context, std::uint32_t value) override;
    std::uint32_t context_number(message_context context) override;
    bool is_enabled(message_context context, severity level) override;
    const char* intern_format(const char* text) override;
    std::string context_text(message_context context) override;
    bool send_real_flag(double value, bool flag) override;
    int send_value_9(std::uint32_t value) override;
    int send_value_10(std::uint32_t value) override;

private:
    template <class Result, class... Arguments>
    Result forward(host_hook_id id, Result neutral, Arguments... arguments) const
    {
        return hooks_.has(id) ? hooks_.call<Result>(id, arguments...) : neutral;
    }

    hook_table hooks_;
};

/// The one proxy of the process: a message callback installed through any batch serves them all.
error_manager_proxy& current_error_manager();

}  // namespace pellam
