#pragma once
#include <memory>
#include <string>

#include "platform/facilities/KeyValueStore.hpp"

namespace platform {

// The player's store in the browser: one localStorage entry per key, under `prefix` so other
// pages of the same site are left alone. An entry holds "i" + a decimal int or "s" + a text.
// localStorage writes are synchronous: a Set is durable when it returns. A batch's writes wait in
// the store and are set together, in one call into the page, when the batch ends. An entry that
// does not parse (edited by hand, written by something else) is an other value: the game uses
// its default, and its load says so.
// When the page may not use localStorage at all (blocked storage), the store lives in memory and
// says so once on the console.
std::unique_ptr<KeyValueStore> CreateLocalStorageStore(const std::string& prefix = "ball-isle/");

}  // namespace platform
