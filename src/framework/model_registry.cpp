#include "framework/model_registry.h"

namespace pellam {

namespace {

std::map<std::string, device_batch_factory>& factories()
{
    static std::map<std::string, device_batch_factory> registry;
    return registry;
}

}  // namespace

const std::map<std::string, device_batch_factory>& model_registry()
{
    return factories();
}

void register_model(std::string_view name, device_batch_factory factory)
{
    factories()[to_lower(name)] = factory;
}

}  // namespace pellam
