#pragma once

#include "interface/host/host_interface.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace pellam {

/// Names are folded in ASCII, whatever locale the host has set.
std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);

/// What a parameter can hold. A value is cut to its type when it is set.
enum class parameter_type { real = 0, int8 = 1, int32 = 2, uint8 = 3 };

double stored_value(parameter_type type, double value);

class parameter_bound {
public:
    virtual ~parameter_bound() = default;
    virtual std::string text() const = 0;
    virtual bool accepts(double value) const = 0;
};

/// Advice to the designer: a value outside the range is taken all the same, with a warning.
struct parameter_range {
    const parameter_bound& lower;
    const parameter_bound& upper;

    bool accepts(double value) const { return lower.accepts(value) && upper.accepts(value); }
};

std::string range_to_text(const parameter_range& range);

/// The values that make physical sense. Any other is taken when set, and refused when evaluated.
enum class limit { none, positive, not_negative };

/// One row of a model's table of numeric parameters.
struct parameter_entry {
    const char* name;  ///< upper case
    double default_value;
    limit valid = limit::none;
    parameter_type type = parameter_type::real;
    const parameter_range* range = nullptr;
};

/// One row of a model's table of string parameters.
struct string_parameter_entry {
    const char* name;  ///< upper case
    const char* default_value;
};

/// A parameter's row in its table, which is also its place in a block of values.
using parameter_slot = std::size_t;
using parameter_map = std::map<std::string, parameter_slot, std::less<>>;

parameter_map fill_parameter_map(std::span<const parameter_entry> table);

/// Lists a block of values as information messages, in byte order of the names.
void print_parameter_map(const parameter_map& names, std::span<const double> values, host_interface& host);

}  // namespace pellam
