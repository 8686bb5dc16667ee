#pragma once
// The desktop's persistent store: the player's progress in one SQLite file.
//
// The file is `progress.db` in the data folder, with one table
//   prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)
// and one row per key: an int key has int_value set and text_value NULL, a text key the
// reverse. Every Set and DeleteKey is its own committed transaction, synced to disk before it
// returns, so neither a kill of the process nor a power cut loses a write that returned.
#include <memory>
#include <string>

#include "platform/facilities/KeyValueStore.hpp"

namespace platform {

// The name of the store's file inside the data folder.
inline constexpr const char* ProgressFileName = "progress.db";

// Opens (and creates, with missing parent folders) `dataDir`/progress.db. When `dataDir` is
// empty, or the file cannot be opened, or it is not a store of this game, logs one line and
// returns an in-memory store: the game still runs but keeps nothing, and the file is left as
// it was. Later store errors are logged once per kind of operation and never thrown.
std::unique_ptr<KeyValueStore> CreateSqliteStore(const std::string& dataDir);

}  // namespace platform
