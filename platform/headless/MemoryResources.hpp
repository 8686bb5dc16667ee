#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/facilities/Resources.hpp"

namespace platform {

// Resources held in memory, keyed by path without extension: for tests.
std::unique_ptr<ResourceLoader> CreateMemoryResources(std::map<std::string, std::string> texts);

}  // namespace platform
