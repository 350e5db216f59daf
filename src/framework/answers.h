#pragma once

#include <cstdint>

namespace pellam {

/// The answer where an entry index, a handle or an offset cannot be given: -1 to the host.
inline constexpr std::uint32_t no_index = 0xFFFFFFFF;

/// A yes or no that the host reads as a 32-bit number.
enum class answer : std::uint32_t { no = 0, yes = 1 };

constexpr answer yes_if(bool condition)
{
    return condition ? answer::yes : answer::no;
}

/// What a modifier's setters answer.
enum class set_result : std::int32_t {
    invalid_value = -2,
    unknown = -1,        ///< an undeclared name, or an operation that is not supported
    other_modifier = 0,  ///< the name belongs to the other kind of modifier
    taken = 1,
};

/// What a model answers when it sets up a card or evaluates an instance. A refusal has been reported.
enum class verdict : std::uint32_t { refused = 0, accepted = 1 };

}  // namespace pellam
