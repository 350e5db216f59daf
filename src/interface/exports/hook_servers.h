#pragma once

#include "interface/exports/trampoline.h"

#include <cstdint>

namespace pellam {

enum class hook_kind : std::uint32_t { stamp, topology, device_batch, parameter_modifier, parameter_reader };

// Each turns the host's method number into a trampoline, and a number past its last method into null.
hook_trampoline stamp_hook_server(std::uint32_t method);
hook_trampoline topology_hook_server(std::uint32_t method);
hook_trampoline device_batch_hook_server(std::uint32_t method);
hook_trampoline parameter_modifier_hook_server(std::uint32_t method);
hook_trampoline parameter_reader_hook_server(std::uint32_t method);

}  // namespace pellam
