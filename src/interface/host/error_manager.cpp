#include "interface/host/error_manager.h"

namespace pellam {

using enum host_hook_id;

bool error_manager_proxy::set_hook(host_hook_id id, void* callback)
{
    switch (id) {
    case reserved_manager_fn:
    case register_context_fn:
    case is_enabled_fn:
    case report_fn:
    case send_context_value_fn:
    case context_number_fn:
    case context_text_fn:
    case send_real_flag_fn:
    case send_value_9_fn:
    case send_value_10_fn:
    case intern_format_fn: hooks_[id] = callback; return true;
    default: return false;
    }
}

int error_manager_proxy::report(message_context context, severity level, const char* message,
                                const char* format)
{
    return forward(report_fn, 0, context, level, message, format);
}

message_context error_manager_proxy::register_context(const char* name, message_context parent)
{
    return forward(register_context_fn, failed_context, name, parent);
}

int error_manager_proxy::send_context_value(message_context context, std::uint32_t value)
{
    return forward(send_context_value_fn, 0, context, value);
}

std::uint32_t error_manager_proxy::context_number(message_context context)
{
    return forward<std::uint32_t>(context_number_fn, 5, context);
}

bool error_manager_proxy::is_enabled(message_context context, severity level)
{
    return forward(is_enabled_fn, false, context, level);
}

const char* error_manager_proxy::intern_format(const char* text)
{
    return forward<const char*>(intern_format_fn, nullptr, text);
}

std::string error_manager_proxy::context_text(message_context context)
{
    const char* text = forward<const char*>(context_text_fn, nullptr, context);
    return text ? text : "";
}

bool error_manager_proxy::send_real_flag(double value, bool flag)
{
    if (hooks_.has(send_real_flag_fn))
        hooks_.call(send_real_flag_fn, value, flag);
    return false;
}

int error_manager_proxy::send_value_9(std::uint32_t value)
{
    return forward(send_value_9_fn, 0, value);
}

int error_manager_proxy::send_value_10(std::uint32_t value)
{
    return forward(send_value_10_fn, 0, value);
}

error_manager_proxy& current_error_manager()
{
    static error_manager_proxy proxy;
    return proxy;
}

}  // namespace pellam
