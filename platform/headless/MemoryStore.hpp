#pragma once
#include <memory>

#include "platform/facilities/KeyValueStore.hpp"

namespace platform {

// A store that lives only as long as the object: tests, the bot, and the back ends' fallback
// when the player's store cannot be used. Nothing in it outlives the process, so the
// durability that KeyValueStore promises holds for the file store only.
std::unique_ptr<KeyValueStore> CreateMemoryStore();

}  // namespace platform
