#pragma once

#include <stdexcept>
#include <string>

namespace pellam {

/// An element refuses what it cannot model with a domain error, whose text the designer gets to read.
inline void require(bool condition, const char* complaint)
{
    if (!condition)
        throw std::domain_error(complaint);
}

/// The same for a check that is stated as a limit being passed, and that a NaN therefore survives.
inline void reject_if(bool condition, const char* complaint)
{
    require(!condition, complaint);
}

/// A refusal for which one parameter is to blame.
class invalid_parameter : public std::domain_error {
public:
    invalid_parameter(const char* parameter, double bad_value)
        : std::domain_error(std::string(parameter) + " not valid"), name(parameter), value(bad_value)
    {}

    const char* name;
    double value;
};

inline void require_valid(bool condition, const char* name, double value)
{
    if (!condition)
        throw invalid_parameter(name, value);
}

// The complaints that several elements share.
inline constexpr const char* permittivity_below_one = "Dielectric constant must be greater or equal to 1";
inline constexpr const char* conductor_too_thick =
    "Conductor thickness exceeds model limit [T<0.5H, T/B<=0.25, T<W]";
inline constexpr const char* unsupported_medium = "Substrate not supported for the model";

}  // namespace pellam
