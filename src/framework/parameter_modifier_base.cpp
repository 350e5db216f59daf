#include "framework/parameter_modifier_base.h"

#include <boost/lexical_cast.hpp>

namespace pellam {

set_result parameter_modifier_base::set_inherited(const void* /*source*/, const char* type)
{
    report_message(host_, severity::error, "inherited parameter type $1 not recognized", type);
    return set_result::unknown;
}

set_result parameter_modifier_base::set_real_element(const char* name, double /*value*/,
                                                     std::uint32_t /*index*/)
{
    return set_vector_element(name);
}

set_result parameter_modifier_base::set_string_element(const char* name, const char* /*text*/,
                                                       std::uint32_t /*index*/)
{
    return set_vector_element(name);
}

set_result parameter_modifier_base::set_real_as_string(const char* name, double value)
{
    return set_string(name, boost::lexical_cast<std::string>(value).c_str());
}

set_result parameter_modifier_base::refuse_text(const char* name, const char* text)
{
    report_message(host_, severity::error, not_valid_format, name, text);
    return set_result::invalid_value;
}

set_result parameter_modifier_base::refuse_vector(const std::string& what)
{
    report_message(host_, severity::warning, "$1 is not a vector.", what);
    return set_result::unknown;
}

}  // namespace pellam
