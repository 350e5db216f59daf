#include "interface/exports/exports.h"

#include "framework/model_registry.h"
#include "interface/exports/hook_servers.h"

#include <iterator>
#include <set>

using namespace pellam;

namespace {

/// The batches handed out and not yet destroyed. They are the host's: unloading does not delete them.
std::set<void*>& live_batch_set()
{
    static std::set<void*> batches;
    return batches;
}

hook_trampoline find_trampoline(hook_kind kind, std::uint32_t method)
{
    switch (kind) {
    case hook_kind::stamp: return stamp_hook_server(method);
    case hook_kind::topology: return topology_hook_server(method);
    case hook_kind::device_batch: return device_batch_hook_server(method);
    case hook_kind::parameter_modifier: return parameter_modifier_hook_server(method);
    case hook_kind::parameter_reader: return parameter_reader_hook_server(method);
    }
    return nullptr;
}

}  // namespace

std::uint32_t get_version() noexcept
{
    return 0x60000;
}

const char* get_build_type() noexcept
{
    return "Release";
}

const char* get_compiler_name() noexcept
{
    return GCPW_COMPILER_NAME;
}

std::uint32_t num_models_supported() noexcept
{
    return static_cast<std::uint32_t>(model_registry().size());
}

const char* model_name(std::uint32_t index) noexcept
{
    return index < num_models_supported() ? std::next(model_registry().begin(), index)->first.c_str()
                                          : nullptr;
}

void* get_device_batch(const char* name) noexcept
{
    if (!name)
        return nullptr;
    try {
        const auto model = model_registry().find(to_lower(name));
        if (model == model_registry().end())
            return nullptr;
        std::unique_ptr<device_batch_base> batch = model->second();
        live_batch_set().insert(batch.get());
        return batch.release();
    } catch (...) {
        return nullptr;
    }
}

void destroy_device_batch(void* batch) noexcept
{
    if (live_batch_set().erase(batch) != 0)
        delete static_cast<device_batch_base*>(batch);
}

void* get_library_hook_server(std::uint32_t kind, std::uint32_t method) noexcept
{
    return reinterpret_cast<void*>(find_trampoline(hook_kind{kind}, method));
}
