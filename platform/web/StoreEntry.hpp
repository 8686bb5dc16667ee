#pragma once
#include <optional>
#include <string>

#include "platform/facilities/KeyValueStore.hpp"

namespace platform {

// The text form of one stored value in the browser's localStorage, which holds only texts:
// "i" followed by the int in decimal, or "s" followed by the text as it is.
std::string EncodeIntEntry(int value);
std::string EncodeTextEntry(const std::string& value);
// The value `entry` holds for `key`. A damaged entry (empty, unknown tag, not a whole decimal
// int, or outside the int range) is an other value holding the entry as it stands, so the game
// uses its default and its load can say which entry it could not use.
StoredValue DecodeStoreEntry(const std::string& key, const std::string& entry);

}  // namespace platform
