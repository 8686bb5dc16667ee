#pragma once
#include <optional>
#include <string>

#include "platform/facilities/KeyValueStore.hpp"

namespace platform {

// The text form of one stored value in the browser's localStorage, which holds only texts:
// "i" followed by the int in decimal, or "s" followed by the text as it is.
std::string EncodeIntEntry(int value);
std::string EncodeTextEntry(const std::string& value);
// The value `entry` holds for `key`; nothing when the entry is damaged (empty, unknown tag,
// not a whole decimal int, or outside the int range), so the game falls back to its default.
std::optional<StoredValue> DecodeStoreEntry(const std::string& key, const std::string& entry);

}  // namespace platform
