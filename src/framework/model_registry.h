#pragma once

#include "framework/device_batch_base.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pellam {

using device_batch_factory = std::unique_ptr<device_batch_base> (*)();

/// Every model of the library, by its name in lower case.
const std::map<std::string, device_batch_factory>& model_registry();

/// A later registration of a name replaces the earlier one.
void register_model(std::string_view name, device_batch_factory factory);

}  // namespace pellam
