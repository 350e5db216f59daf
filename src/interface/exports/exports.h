#pragma once

#include <cstdint>

// The library's whole face to the host. The linker exports these eight names and nothing else: see
// exports.map, and exports.def for the ordinals of the DLL.

#ifndef _WIN32
#pragma GCC visibility push(default)
#endif

extern "C" {

std::uint32_t get_version() noexcept;
const char* get_build_type() noexcept;
const char* get_compiler_name() noexcept;

std::uint32_t num_models_supported() noexcept;
/// In byte order of the names. Null past the last.
const char* model_name(std::uint32_t index) noexcept;

/// A new batch of the model of that name, in any case. Null when there is no such model.
void* get_device_batch(const char* name) noexcept;
/// Ignores anything that is not a live batch.
void destroy_device_batch(void* batch) noexcept;

/// The function that calls one method on one kind of object, or null.
void* get_library_hook_server(std::uint32_t kind, std::uint32_t method) noexcept;
}

#ifndef _WIN32
#pragma GCC visibility pop
#endif
