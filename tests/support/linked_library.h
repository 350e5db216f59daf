#pragma once

#include "host/library.h"
#include "interface/exports/exports.h"

namespace pellam {

/// The exports of the library's objects that are linked into this program.
inline host::library linked_library()
{
    return {::get_version, ::get_build_type,   ::get_compiler_name,    ::num_models_supported,
            ::model_name,  ::get_device_batch, ::destroy_device_batch, ::get_library_hook_server};
}

}  // namespace pellam
