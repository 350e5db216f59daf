#include "interface/host/messages.h"

#include <new>

namespace pellam {

namespace {

void hand_over(const host_interface& host, severity level, const char* text, const char* format)
{
    const std::scoped_lock lock(report_lock());
    current_error_manager().report(host.context_id, level, text, format);
}

message_context register_message_context(const char* name, message_context parent)
{
    return current_error_manager().register_context(name, parent);
}

std::string unless_hidden(std::string_view thrown)
{
    return std::string(thrown == "hidden" ? "Details not available for encrypted input" : thrown);
}

}  // namespace

std::string detail::fill_placeholders(std::string_view format, std::span<const std::string> arguments)
{
    std::string message;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '$' || i + 1 == format.size()) {
            message += format[i];
            continue;
        }
        const char next = format[++i];
        if (next == '$') {
            message += '$';
        } else if (next < '0' || next > '9') {
            message += {'$', next};
        } else if (const auto number = static_cast<std::size_t>(next - '0');
                   number >= 1 && number <= arguments.size()) {
            message += arguments[number - 1];
        }
    }
    return message;
}

std::string detail::describe_formatting_failure()
{
    try {
        throw;
    } catch (const char* text) {
        return unless_hidden(text);
    } catch (const std::string& text) {
        return unless_hidden(text);
    } catch (...) {
        return "unknown";
    }
}

std::recursive_mutex& report_lock()
{
    static std::recursive_mutex lock;
    return lock;
}

void ensure_context_id(host_interface& host)
{
    if (host.context_id != 0)
        return;
    const message_context models = register_message_context("models", root_context);
    host.context_id = register_message_context(host.context_name, models);
    host.context_name = "";  // the batch's name is registered once, even should the host answer 0
}

bool is_enabled(host_interface& host, severity level)
{
    ensure_context_id(host);
    return current_error_manager().is_enabled(host.context_id, level);
}

void emit_message(host_interface& host, severity level, const std::string& message, const char* format)
{
    ensure_context_id(host);
    const std::string text = host.context_path.empty() ? message : host.context_path + " - " + message;
    hand_over(host, level, text.c_str(), format);
}

void report_text(host_interface& host, severity level, const char* text)
{
    if (is_enabled(host, level))
        emit_message(host, level, text, text);
}

void report_failure(host_interface& host, const char* text)
{
    try {
        report_text(host, severity::error, text);
    } catch (const std::bad_alloc&) {
        hand_over(host, severity::error, text, text);
    }
}

}  // namespace pellam
