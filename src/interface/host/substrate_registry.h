#pragma once

#include "interface/host/host_interface.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace pellam {

class Substrate;

/// Files a substrate under the path of the card being committed, in place of any earlier one.
/// It stays there, for every batch, until the library is unloaded.
void register_substrate(const host_interface& host, boost::shared_ptr<Substrate> substrate);

/// Looks for `name` in the scope of the instance being committed, then in each enclosing scope, and
/// tells the host which definition was used. Empty when there is none.
boost::shared_ptr<Substrate> find_substrate(const host_interface& host, const std::string& name);

}  // namespace pellam
