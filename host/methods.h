/*
 * Describes the library's hooks as typed constants, each pairing a kind and a number with the
 * signature to call it by. An `object` passes the two numbers to the hook server, casts the
 * pointer it gets to that signature, and calls it with its own address in front. Nothing checks
 * that cast, so a wrong number or type here compiles and fails only when called. Nor does an
 * `object` know its own kind: the caller must pair it with methods of the right group.
 */
#pragma once

#include "host/library.h"

// The hook numbers, as a simulator knows them.

namespace host {

/// An entry index or an instance handle. The library takes these by address.
using index_ref = const u32&;

// Stamp descriptors.
inline constexpr method<u32()> stamp_count{0, 2};
inline constexpr method<u32()> list_a_size{0, 3};
inline constexpr method<const u32*()> list_a_begin{0, 4};
inline constexpr method<const u32*()> list_a_end{0, 5};
inline constexpr method<const u32*()> list_b_begin{0, 6};
inline constexpr method<const u32*()> list_b_end{0, 7};

// Topologies.
inline constexpr method<u32(u32)> category_count{1, 0};
inline constexpr method<u32()> num_terminals{1, 3};
inline constexpr method<u32()> num_model_parameters{1, 6};
inline constexpr method<u32()> num_instance_parameters{1, 7};
inline constexpr method<const char*(u32)> terminal_name{1, 13};
inline constexpr method<const char*(u32)> model_parameter_name{1, 15};
inline constexpr method<const char*(u32)> instance_parameter_name{1, 16};
inline constexpr method<object(u32)> get_stamp{1, 19};

// Device batches.
inline constexpr method<object(u32)> get_topology{2, 0};
inline constexpr method<u32()> total_instance_count{2, 1};
inline constexpr method<u32(u32, u32)> pick_preferred{2, 2};
// Answers a modifier, to be filled with the `set_` methods and finished with `commit_model`.
inline constexpr method<object()> new_model{2, 3};
// The index is the entry of the card that the instance starts from. Declared as a plain u32, it
// would be passed by value where the library expects an address.
inline constexpr method<object(index_ref)> new_instance{2, 4};
inline constexpr method<object(index_ref)> edit_model{2, 5};
inline constexpr method<object(index_ref)> edit_instance{2, 6};
inline constexpr method<object(index_ref)> read_model{2, 7};
inline constexpr method<object(index_ref)> read_instance{2, 8};
inline constexpr method<u32(index_ref)> instance_offset{2, 9};
inline constexpr method<bool(index_ref)> detach_inst_run{2, 10};
inline constexpr method<bool(index_ref)> remove_instance{2, 11};
inline constexpr method<bool(index_ref)> release_model_entry{2, 12};
inline constexpr method<void(int, const char*)> notify{2, 13};
// Answers a pointer to a function without arguments or result. It is spelled with add_pointer_t
// because `void (*)()(u32)` is not a valid type.
inline constexpr method<std::add_pointer_t<void()>(u32)> handler_for{2, 14};
inline constexpr method<bool(index_ref, index_ref)> instance_less{2, 15};
// Takes a callback's id and its untyped address, so the compiler cannot compare the callback's
// signature with what the library will call.
inline constexpr method<void*(u32, void*)> set_hook{2, 16};
inline constexpr method<u32(index_ref)> dump_instance{2, 19};
inline constexpr method<u32(index_ref)> mark_instance{2, 20};
inline constexpr method<u32(index_ref)> unmark_instance{2, 21};
inline constexpr method<u32()> clear_instance_marks{2, 22};
inline constexpr method<const char*()> get_model_name{2, 23};

// Parameter modifiers.
inline constexpr method<int(const char*, double)> set_real{3, 0};
inline constexpr method<int(const char*, int)> set_integer{3, 1};
inline constexpr method<int(const char*, const char*)> set_string{3, 2};
inline constexpr method<int(void*, const char*)> set_inherited{3, 3};
inline constexpr method<int(const char*, bool)> set_bool{3, 4};
inline constexpr method<int(const char*, double, u32)> set_real_element{3, 5};
inline constexpr method<int(const char*, u32)> resize_vector{3, 7};
inline constexpr method<u32()> commit_model{3, 8};
// Answers the instance's handle, or `failed`.
inline constexpr method<u32()> commit_instance{3, 9};
inline constexpr method<int()> is_instance_modifier{3, 10};
inline constexpr method<bool()> is_edit{3, 11};
inline constexpr method<bool(u32)> set_terminal_count{3, 12};
inline constexpr method<int(const char*)> is_parameter{3, 13};
inline constexpr method<void(const char*)> set_name{3, 14};
inline constexpr method<u32()> status{3, 15};
inline constexpr method<int(const char*, const char*, u32)> set_string_element{3, 16};

// Parameter readers.
inline constexpr method<bool(const char*, double*)> get_real{4, 0};
inline constexpr method<bool(const char*, const char**)> get_string{4, 2};
inline constexpr method<bool(const char*, double*, u32)> get_real_element{4, 4};

}  // namespace host
