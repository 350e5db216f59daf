#pragma once

#include "framework/answers.h"

#include <cstdint>
#include <type_traits>

namespace pellam {

/// A plain function that takes a framework object first and calls one operation on it. The host knows
/// its true signature.
using hook_trampoline = void (*)();

namespace detail {

/// Null, -1, false or no.
template <class Result>
constexpr Result failure_value()
{
    if constexpr (std::is_same_v<Result, std::uint32_t>)
        return no_index;
    else if constexpr (std::is_same_v<Result, set_result>)
        return set_result::unknown;
    else
        return Result();
}

/// Only an untyped pointer, which the library stores or ignores, may be null.
template <class Argument>
bool is_missing(Argument argument)
{
    if constexpr (std::is_pointer_v<Argument> && !std::is_void_v<std::remove_pointer_t<Argument>>)
        return argument == nullptr;
    else
        return false;
}

template <auto Operation, class Result, class Object, class... Arguments>
Result pass_on(Object* object, Arguments... arguments) noexcept
{
    if (!object || (is_missing(arguments) || ...))
        return failure_value<Result>();
    try {
        return (object->*Operation)(arguments...);
    } catch (...) {
        return failure_value<Result>();
    }
}

template <auto Operation, class Result, class Object, class... Indexes>
Result pass_on_indexes(Object* object, const Indexes*... indexes) noexcept
{
    return (indexes && ...) ? pass_on<Operation, Result>(object, *indexes...) : failure_value<Result>();
}

template <class Member>
struct trampolines;

template <class Result, class Object, class... Arguments>
struct trampolines<Result (Object::*)(Arguments...)> {
    template <auto Operation>
    static constexpr auto direct = &pass_on<Operation, Result, Object, Arguments...>;
    template <auto Operation>
    static constexpr auto indirect = &pass_on_indexes<Operation, Result, Object, Arguments...>;
};

template <class Result, class Object, class... Arguments>
struct trampolines<Result (Object::*)(Arguments...) const> : trampolines<Result (Object::*)(Arguments...)> {};

template <auto Value>
auto constant(const void* /*object*/) noexcept
{
    return Value;
}

}  // namespace detail

/// The trampoline of an operation. A null argument or an exception gives the operation's failure value.
template <auto Operation>
hook_trampoline serve()
{
    return reinterpret_cast<hook_trampoline>(
        detail::trampolines<decltype(Operation)>::template direct<Operation>);
}

/// The same for an operation on entry indexes or handles, which the host passes by address.
template <auto Operation>
hook_trampoline serve_by_address()
{
    return reinterpret_cast<hook_trampoline>(
        detail::trampolines<decltype(Operation)>::template indirect<Operation>);
}

/// The trampoline of a method that answers the same for every model, whatever it is passed.
template <auto Value>
hook_trampoline serve_constant()
{
    return reinterpret_cast<hook_trampoline>(&detail::constant<Value>);
}

}  // namespace pellam
