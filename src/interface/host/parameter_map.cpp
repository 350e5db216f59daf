#include "interface/host/parameter_map.h"

#include "interface/host/messages.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace pellam {

namespace {

std::string shift_letters(std::string_view text, char from, char to)
{
    constexpr int letters = 26;
    std::string shifted(text);
    for (char& c : shifted)
        if (c >= from && c < from + letters)
            c = static_cast<char>(c - from + to);
    return shifted;
}

/// Truncates toward zero. What does not fit becomes the lowest integer, as the processor has it.
std::int32_t truncated(double value)
{
    return std::abs(value) < 0x1p31 ? static_cast<std::int32_t>(value)
                                    : std::numeric_limits<std::int32_t>::min();
}

}  // namespace

std::string to_upper(std::string_view text)
{
    return shift_letters(text, 'a', 'A');
}

std::string to_lower(std::string_view text)
{
    return shift_letters(text, 'A', 'a');
}

double stored_value(parameter_type type, double value)
{
    switch (type) {
    case parameter_type::real: return value;
    case parameter_type::int8: return static_cast<std::int8_t>(truncated(value));
    case parameter_type::uint8: return static_cast<std::uint8_t>(truncated(value));
    default: return truncated(value);
    }
}

std::string range_to_text(const parameter_range& range)
{
    const std::string upper = range.upper.text();  // asked before the lower bound
    return range.lower.text() + "," + upper;
}

parameter_map fill_parameter_map(std::span<const parameter_entry> table)
{
    parameter_map names;
    for (parameter_slot slot = 0; slot < table.size(); ++slot)
        names.insert_or_assign(table[slot].name, slot);
    return names;
}

void print_parameter_map(const parameter_map& names, std::span<const double> values, host_interface& host)
{
    for (const auto& [name, slot] : names) {
        if (!is_enabled(host, severity::information))
            continue;
        const std::string format = name + " = $1";
        const char* interned = current_error_manager().intern_format(format.c_str());
        emit_message(host, severity::information, format_message(format, values[slot]), interned);
    }
}

}  // namespace pellam
