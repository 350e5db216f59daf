/*
 * Opens the library at a path fixed when the host is built, looks up its exports by name and
 * returns them as one set of function pointers. Three small functions hide the platform's loader,
 * so the binding code is the same on Windows and elsewhere. A library or an export that cannot be
 * found ends in an exception.
 */
#include "host/library.h"

#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace host {

namespace {

#ifdef _WIN32
void* open_module(const char* path)
{
    return LoadLibraryA(path);
}

void close_module(void* module)
{
    FreeLibrary(static_cast<HMODULE>(module));
}

void* find_symbol(void* module, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}
#else
void* open_module(const char* path)
{
    // RTLD_NOW makes an unresolved function fail here and not at its first call; RTLD_LOCAL keeps
    // the library's symbols out of later lookups.
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

void close_module(void* module)
{
    dlclose(module);
}

void* find_symbol(void* module, const char* name)
{
    return dlsym(module, name);
}
#endif

template <class Function>
void bind(const library& loaded, Function*& function, const char* name)
{
    function = reinterpret_cast<Function*>(find_symbol(loaded.module.get(), name));
    if (!function)
        throw std::runtime_error(std::string("the library does not export ") + name);
}

}  // namespace

library load_library()
{
    void* module = open_module(GCPW_LIBRARY_PATH);
    if (!module)
        throw std::runtime_error("cannot load " GCPW_LIBRARY_PATH);

    library loaded{};
    // This comes before the binding, which looks names up in it, and so that a throw there still
    // closes the module.
    loaded.module = {module, close_module};
    bind(loaded, loaded.get_version, "get_version");
    bind(loaded, loaded.get_build_type, "get_build_type");
    bind(loaded, loaded.get_compiler_name, "get_compiler_name");
    bind(loaded, loaded.num_models_supported, "num_models_supported");
    bind(loaded, loaded.model_name, "model_name");
    bind(loaded, loaded.get_device_batch, "get_device_batch");
    bind(loaded, loaded.destroy_device_batch, "destroy_device_batch");
    bind(loaded, loaded.get_library_hook_server, "get_library_hook_server");
    return loaded;
}

}  // namespace host
