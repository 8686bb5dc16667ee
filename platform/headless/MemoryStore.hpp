#pragma once
#include <memory>

#include "platform/facilities/KeyValueStore.hpp"

namespace platform {

// A store that lives only as long as the object: tests, the bot, and the back ends' fallback
// when the player's store cannot be used. Nothing in it outlives the process, so the
// durability that KeyValueStore promises holds for the file store only.
std::unique_ptr<KeyValueStore> CreateMemoryStore();
// The same, starting with `values` (a copy of another store's All(), so a game whose store
// cannot be written plays on the stored progress, and its load still sees the values it cannot
// use). A value with more than one of int, text and other value, or none, is skipped; of two
// values with one key the last one counts. Batches nest and run their AfterCommit actions as
// KeyValueStore says; with nothing kept beyond the process there is no kill to survive.
std::unique_ptr<KeyValueStore> CreateMemoryStore(const std::vector<StoredValue>& values);

}  // namespace platform
