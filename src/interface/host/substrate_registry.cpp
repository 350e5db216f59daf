#include "interface/host/substrate_registry.h"

#include <map>
#include <utility>

namespace pellam {

namespace {

struct substrate_registry_entry {
    boost::shared_ptr<Substrate> substrate;
    std::uint8_t host_flag;  ///< the host's mark on the card, passed on to every instance that uses it
};

using substrate_map = std::map<std::string, substrate_registry_entry>;

substrate_map& substrate_registry()
{
    static substrate_map registry;
    return registry;
}

/// For the path "a.b.c" and the name "s": the first of "a.b.s", "a.s" and "s" that is registered.
substrate_map::const_iterator innermost_definition(const std::string& path, const std::string& name)
{
    const substrate_map& registry = substrate_registry();
    for (auto dot = path.rfind('.'); dot != std::string::npos && dot > 0; dot = path.rfind('.', dot - 1))
        if (const auto found = registry.find(path.substr(0, dot + 1) + name); found != registry.end())
            return found;
    return registry.find(name);
}

}  // namespace

void register_substrate(const host_interface& host, boost::shared_ptr<Substrate> substrate)
{
    const std::uint8_t* flag = host.host_flag(substrate.get());
    substrate_registry()[host.context_path] = {std::move(substrate), flag ? *flag : std::uint8_t{0}};
}

boost::shared_ptr<Substrate> find_substrate(const host_interface& host, const std::string& name)
{
    const auto found = innermost_definition(host.context_path, name);
    if (found == substrate_registry().end())
        return {};

    const auto& [key, entry] = *found;
    Substrate* substrate = entry.substrate.get();
    if (std::uint8_t* flag = host.host_flag(&substrate))
        *flag |= entry.host_flag;
    host.notify_reference(host.context_path, key);
    return entry.substrate;
}

}  // namespace pellam
