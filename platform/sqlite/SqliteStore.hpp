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

// Whether the store may write the file.
enum class StoreAccess {
    ReadWrite,  // the game that holds the data folder's lock
    ReadOnly,   // a second game on the folder, or a support printout: read, never write
};

// Opens `dataDir`/progress.db (creating it, with missing parent folders, when absent and
// `access` is ReadWrite). Falls back to an in-memory store, with one log line saying why, when:
//  - `dataDir` is empty, or the file is not an SQLite database, or it is not a store of this
//    game (tables other than prefs, or a prefs table of another shape): the store starts
//    empty and the file is not touched (same bytes, same journal mode, no files beside it);
//  - the file can be read but not written (no write permission, a full disk): the store
//    starts with every stored value, so the game plays on the player's progress, and nothing
//    is saved.
// With ReadOnly the store is always in memory, starts with every stored value, and logs only
// when the file cannot be read. Opening leaves no -wal or -shm file behind that it made
// without being able to use it. Later store errors are logged once per kind of operation and
// never thrown.
std::unique_ptr<KeyValueStore> CreateSqliteStore(const std::string& dataDir,
                                                 StoreAccess access = StoreAccess::ReadWrite);

}  // namespace platform
