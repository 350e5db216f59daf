#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace host {

using u32 = std::uint32_t;

/// The library's -1.
inline constexpr u32 failed = 0xFFFFFFFF;

/// The eight exported functions.
struct library {
    u32 (*get_version)();
    const char* (*get_build_type)();
    const char* (*get_compiler_name)();
    u32 (*num_models_supported)();
    const char* (*model_name)(u32 index);
    void* (*get_device_batch)(const char* name);
    void (*destroy_device_batch)(void* batch);
    void* (*get_library_hook_server)(u32 kind, u32 method);

    std::shared_ptr<void> module{};  ///< the last copy to go unloads the library
};

/// Loads the library that was built with this host.
library load_library();

/// A method of one kind of object, and its signature after the object itself.
template <class Signature>
struct method {
    u32 kind;
    u32 number;
};

/// Something that the library has handed out. Calling it calls one of its methods, through the hook server.
class object {
public:
    object(const library& owner, void* address) : owner_(&owner), address_(address) {}

    void* address() const { return address_; }
    explicit operator bool() const { return address_ != nullptr; }

    template <class Result, class... Arguments>
    Result operator()(method<Result(Arguments...)> m, std::type_identity_t<Arguments>... arguments) const
    {
        using raw_result = std::conditional_t<std::is_same_v<Result, object>, void*, Result>;
        const auto trampoline = reinterpret_cast<raw_result (*)(void*, Arguments...)>(
            owner_->get_library_hook_server(m.kind, m.number));
        if constexpr (std::is_same_v<Result, object>)
            return {*owner_, trampoline(address_, arguments...)};
        else
            return trampoline(address_, arguments...);
    }

private:
    const library* owner_;
    void* address_;
};

}  // namespace host
