#include "interface/host/file_name_resolver.h"

namespace pellam {

using enum host_hook_id;

resolved_file_name topology_side_file_name_resolver::resolve(const char* path, const char* base_name,
                                                             bool flag) const
{
    if (!hooks_.has(resolve_file_name_fn))
        return {};
    const char* error = nullptr;
    const char* resolved = hooks_.call<const char*>(resolve_file_name_fn, path, base_name, &error, flag);
    if (!resolved)
        return {};
    return {take_host_text(resolved), error ? take_host_text(error) : ""};
}

std::string topology_side_file_name_resolver::take_host_text(const char* text) const
{
    std::string copy = text;
    if (hooks_.has(free_string_fn))
        hooks_.call(free_string_fn, text);
    return copy;
}

}  // namespace pellam
