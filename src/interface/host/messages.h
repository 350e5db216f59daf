#pragma once

#include "interface/host/error_manager.h"
#include "interface/host/host_interface.h"

#include <array>
#include <locale>
#include <mutex>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

namespace pellam {

/// The format for a value that a parameter cannot take: its name, then the value.
inline constexpr const char* not_valid_format = "$1=$2 not valid";

namespace detail {

template <class Value>
std::string to_text(const Value& value)
{
    std::ostringstream text;
    text.exceptions(std::ios::badbit);
    text.imbue(std::locale::classic());  // the global locale is the host's
    text << value;
    return text.str();
}

std::string fill_placeholders(std::string_view format, std::span<const std::string> arguments);
std::string describe_formatting_failure();

}  // namespace detail

/// "$1" to "$9" stand for the arguments and "$$" for a dollar sign. A placeholder without an argument
/// is dropped. Should writing fail, the message says so instead.
template <class... Arguments>
std::string format_message(std::string_view format, const Arguments&... arguments)
{
    try {
        const std::array<std::string, sizeof...(Arguments)> texts{detail::to_text(arguments)...};
        return detail::fill_placeholders(format, texts);
    } catch (...) {
        return detail::describe_formatting_failure();
    }
}

/// Held while a message is handed over. Recursive, as the host may call back in from its report function.
std::recursive_mutex& report_lock();

/// Registers the batch's message context, under "models", on first use.
void ensure_context_id(host_interface& host);

/// Whether the host wants this batch's messages of that severity.
bool is_enabled(host_interface& host, severity level);

/// Hands over a finished message, prefixed with the path of the object being processed.
void emit_message(host_interface& host, severity level, const std::string& message, const char* format);

void report_text(host_interface& host, severity level, const char* text);

template <class... Arguments>
void report_message(host_interface& host, severity level, const char* format, const Arguments&... arguments)
{
    if (is_enabled(host, level))
        emit_message(host, level, format_message(format, arguments...), format);
}

/// Reports an error from an exception handler. With no memory left for the prefix, the text goes alone.
void report_failure(host_interface& host, const char* text);

/// Reports in a context other than a batch's own, without a prefix.
template <class... Arguments>
void locked_report(error_manager& manager, message_context context, severity level, const char* format,
                   const Arguments&... arguments)
{
    const std::scoped_lock lock(report_lock());
    if (manager.is_enabled(context, level))
        manager.report(context, level, format_message(format, arguments...).c_str(), format);
}

}  // namespace pellam
