#pragma once

#include "interface/host/host_hook_id.h"

#include <string>

namespace pellam {

struct resolved_file_name {
    std::string path;   ///< empty when the name could not be resolved
    std::string error;  ///< what the host had to say about a path that it did resolve
};

class file_name_resolver {
public:
    virtual ~file_name_resolver() = default;
    virtual resolved_file_name resolve(const char* path, const char* base_name, bool flag) const = 0;
};

/// Leaves the resolving to the host.
class topology_side_file_name_resolver final : public file_name_resolver {
public:
    explicit topology_side_file_name_resolver(const hook_table& hooks) : hooks_(hooks) {}
    resolved_file_name resolve(const char* path, const char* base_name, bool flag) const override;

private:
    std::string take_host_text(const char* text) const;

    const hook_table& hooks_;
};

}  // namespace pellam
