#include "platform/headless/MemoryStore.hpp"
#include "platform/sqlite/SqliteStore.hpp"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/facilities/Log.hpp"

namespace platform {
namespace {

void logLine(const std::string& text) { LogLine("[store] " + text); }

// One prepared statement, reset and unbound after every use so no read keeps the WAL pinned.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    bool Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Binds on construction, resets on scope exit.
class Use {
public:
    explicit Use(const Statement& s) : stmt_(s.get()) {}
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ~Use() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    bool BindText(int index, const std::string& text) {
        return sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
    }
    bool BindInt(int index, int value) { return sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK; }
    int Step() { return sqlite3_step(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

// A stored int that does not fit the game's 32-bit ints was not written by the game: ignore it.
std::optional<int> columnInt(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER) return std::nullopt;
    sqlite3_int64 value = sqlite3_column_int64(stmt, column);
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return int(value);
}

std::optional<std::string> columnText(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) != SQLITE_TEXT) return std::nullopt;
    const unsigned char* text = sqlite3_column_text(stmt, column);
    int bytes = sqlite3_column_bytes(stmt, column);
    return std::string(reinterpret_cast<const char*>(text), size_t(bytes));
}

// How a value the game cannot read as an int or a text shows in the log: "3.7", "NULL",
// "1099511627776", "a blob of 4 bytes".
std::string shownOther(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL:
            return "NULL";
        case SQLITE_BLOB:
            return "a blob of " + std::to_string(sqlite3_column_bytes(stmt, column)) + " bytes";
        default: {
            const unsigned char* text = sqlite3_column_text(stmt, column);
            return text ? std::string(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(stmt, column)))
                        : std::string("?");
        }
    }
}

// One row of `SELECT key, int_value, text_value` as one value: the int when int_value holds a
// usable one, else the text when text_value holds one, else what the row holds instead (the
// first column that is not NULL, or NULL), so a damaged row is not mistaken for an absent key.
std::optional<StoredValue> rowValue(sqlite3_stmt* stmt) {
    auto key = columnText(stmt, 0);
    if (!key) return std::nullopt;
    StoredValue value{*key, columnInt(stmt, 1), std::nullopt};
    if (value.intValue) return value;
    if (sqlite3_column_type(stmt, 1) != SQLITE_NULL) {
        value.otherValue = shownOther(stmt, 1);
        return value;
    }
    value.textValue = columnText(stmt, 2);
    if (!value.textValue) value.otherValue = shownOther(stmt, 2);
    return value;
}

const char* const SelectAll = "SELECT key, int_value, text_value FROM prefs ORDER BY key";

// ---- What is in the file, looked at without changing it -----------------------------------------

struct Schema {
    enum Kind { Empty, Ours, Foreign, Unreadable } kind;
    std::string reason;  // Foreign and Unreadable: why, for the log
};

// Ours: the prefs table in its one shape and nothing else. A database with no table at all is
// empty (ours to fill); any other table, view or trigger belongs to another program, and a
// prefs table with other columns to another program or a future version: using either could
// destroy someone's data.
Schema readSchema(sqlite3* db) {
    Statement objects;
    if (!objects.Prepare(db, "SELECT type, name FROM sqlite_master ORDER BY type, name"))
        return {Schema::Unreadable, sqlite3_errmsg(db)};
    bool prefs = false;
    std::vector<std::string> others;
    {
        Use use(objects);
        int rc;
        while ((rc = use.Step()) == SQLITE_ROW) {
            std::string type = columnText(use.get(), 0).value_or("?");
            std::string name = columnText(use.get(), 1).value_or("?");
            if (type == "table" && name == "prefs")
                prefs = true;
            else if (!(type == "index" && name == "sqlite_autoindex_prefs_1"))
                others.push_back(type + " " + name);
        }
        if (rc != SQLITE_DONE) return {Schema::Unreadable, sqlite3_errmsg(db)};
    }
    if (!others.empty()) {
        std::string list;
        for (size_t i = 0; i < others.size() && i < 3; ++i) list += (i ? ", " : "") + others[i];
        if (others.size() > 3) list += ", ...";
        return {Schema::Foreign, "it holds " + list};
    }
    if (!prefs) return {Schema::Empty, {}};

    struct Column { const char* name; const char* type; int notNull; int pk; };
    static const Column expected[] = {
        {"key", "TEXT", 1, 1}, {"int_value", "INTEGER", 0, 0}, {"text_value", "TEXT", 0, 0}};
    const Schema otherShape{Schema::Foreign, "its prefs table has columns this game does not know"};
    Statement info;
    if (!info.Prepare(db, "PRAGMA table_info(prefs)")) return {Schema::Unreadable, sqlite3_errmsg(db)};
    Use use(info);
    size_t n = 0;
    int rc;
    while ((rc = use.Step()) == SQLITE_ROW) {
        if (n >= std::size(expected)) return otherShape;
        auto name = columnText(use.get(), 1);
        auto type = columnText(use.get(), 2);
        if (!name || !type || *name != expected[n].name || *type != expected[n].type ||
            sqlite3_column_int(use.get(), 3) != expected[n].notNull || sqlite3_column_int(use.get(), 5) != expected[n].pk)
            return otherShape;
        ++n;
    }
    if (rc != SQLITE_DONE) return {Schema::Unreadable, sqlite3_errmsg(db)};
    return n == std::size(expected) ? Schema{Schema::Ours, {}} : otherShape;
}

// Every row of prefs as one value each: an int when the row holds a usable int, else its text.
std::optional<std::vector<StoredValue>> readRows(sqlite3* db) {
    Statement all;
    if (!all.Prepare(db, SelectAll)) return std::nullopt;
    std::vector<StoredValue> rows;
    Use use(all);
    int rc;
    while ((rc = use.Step()) == SQLITE_ROW)
        if (auto value = rowValue(use.get())) rows.push_back(std::move(*value));
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
}

long long sizeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (long long)info.st_size : -1;
}

// Which of the store's files exist: the file itself, its write-ahead journal and the
// journal's shared index.
struct Files {
    bool main = false, wal = false, shm = false;
};

Files look(const std::string& file) {
    return {sizeOf(file) >= 0, sizeOf(file + "-wal") >= 0, sizeOf(file + "-shm") >= 0};
}

// Removes what a connection of ours made and could not use, so no file of ours is left behind
// that a later start trips over (an index made read-only by a read-only store, for one): the
// index always (SQLite rebuilds it from the journal), the journal and the store itself only
// while empty (a journal with frames holds progress).
void removeMade(const std::string& file, const Files& before) {
    if (!before.shm) ::unlink((file + "-shm").c_str());
    if (!before.wal && sizeOf(file + "-wal") == 0) ::unlink((file + "-wal").c_str());
    if (!before.main && sizeOf(file) == 0) ::unlink(file.c_str());
}

// A read-only connection by URI. `immutable` reads the main file alone and makes no file beside
// it; without it the journal's frames are read too, through an index SQLite may have to create.
std::string readOnlyUri(const std::string& file, bool immutable) {
    std::string uri = "file:";
    for (unsigned char c : file) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

struct Inspection {
    enum Kind { New, Ours, Foreign, Unreadable } kind = New;
    std::string reason;               // Foreign and Unreadable: why, for the log
    std::vector<StoredValue> values;  // Ours: every stored value
    bool withoutJournal = false;      // Ours: read without the journal's newest writes
};

Inspection inspected(Inspection::Kind kind, std::string reason = {}) {
    Inspection found;
    found.kind = kind;
    found.reason = std::move(reason);
    return found;
}

Inspection inspectOnce(const std::string& file, bool immutable) {
    sqlite3* db = nullptr;
    Inspection found;
    int rc = sqlite3_open_v2(readOnlyUri(file, immutable).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        found = inspected(Inspection::Unreadable, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    } else {
        Schema schema = readSchema(db);
        if (schema.kind == Schema::Unreadable) {
            found = inspected(Inspection::Unreadable, schema.reason);
        } else if (schema.kind == Schema::Foreign) {
            found = inspected(Inspection::Foreign, schema.reason);
        } else if (schema.kind == Schema::Empty) {
            found = inspected(Inspection::New);
        } else if (auto rows = readRows(db)) {
            found = inspected(Inspection::Ours);
            found.values = std::move(*rows);
        } else {
            found = inspected(Inspection::Unreadable, sqlite3_errmsg(db));
        }
    }
    sqlite3_close(db);
    return found;
}

// Looks at the store through read-only connections only: nothing is written, the journal mode
// stays, and any file SQLite makes for the look is removed again.
Inspection inspect(const std::string& file) {
    Files before = look(file);
    if (!before.main || sizeOf(file) == 0) return {};
    // Without a journal beside it the main file holds everything, and an immutable read makes
    // no file. With one, its frames are part of the store and need the shared index.
    Inspection found = inspectOnce(file, !before.wal);
    removeMade(file, before);
    if (found.kind == Inspection::Unreadable && before.wal) {
        // The index could not be made (a folder that cannot be written): the main file alone.
        found = inspectOnce(file, true);
        found.withoutJournal = found.kind == Inspection::Ours;
        removeMade(file, before);
    }
    return found;
}

// Why a store that can be read cannot be written, in the player's words where the cause is known.
std::string writeProblem(const std::string& folder, const std::string& file, const std::string& sqliteReason) {
    if (::access(folder.c_str(), W_OK) != 0) return "the data folder cannot be written";
    if (sizeOf(file) >= 0 && ::access(file.c_str(), W_OK) != 0) return "the file is read-only";
    return sqliteReason;
}

// Whether a write that the system refused most likely found no room: the disk or the user's
// quota nearly used up, or a cap on the size of the files this process writes.
bool roomRunOut(const std::string& file) {
    struct statvfs disk {};
    const std::string folder = std::filesystem::path(file).parent_path().string();
    if (::statvfs(folder.empty() ? "." : folder.c_str(), &disk) == 0 &&
        (unsigned long long)disk.f_bavail * disk.f_frsize < 1024ull * 1024ull)
        return true;
    rlimit cap {};
    return ::getrlimit(RLIMIT_FSIZE, &cap) == 0 && cap.rlim_cur != RLIM_INFINITY;
}

// Why the last failure of `db` on `file` keeps a write from being kept: no room (SQLite's own
// "full" for a disk without space; a refused write when room has run out, since a file grown
// past the system's cap is refused as an I/O error), a file that may only be read, or something
// else.
StoreKeeping troubleOf(sqlite3* db, const std::string& file) {
    if (!db) return StoreKeeping::WriteFailed;
    const int code = sqlite3_extended_errcode(db);
    if ((code & 0xff) == SQLITE_FULL) return StoreKeeping::Full;
    if ((code & 0xff) == SQLITE_READONLY || sqlite3_db_readonly(db, "main") == 1) return StoreKeeping::ReadOnly;
    const bool refusedWrite = code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_TRUNCATE ||
                              code == SQLITE_IOERR_SHMSIZE || code == SQLITE_IOERR_FSYNC;
    if (refusedWrite && roomRunOut(file)) return StoreKeeping::Full;
    return StoreKeeping::WriteFailed;
}

// The same for a store that could not be opened for writing: a folder or file that cannot be
// written says it first.
StoreKeeping openTrouble(const std::string& folder, const std::string& file, sqlite3* db) {
    if (::access(folder.c_str(), W_OK) != 0) return StoreKeeping::ReadOnly;
    if (sizeOf(file) >= 0 && ::access(file.c_str(), W_OK) != 0) return StoreKeeping::ReadOnly;
    return troubleOf(db, file);
}

// An index or an empty journal that an earlier run (before this was mended) left read-only
// beside a store that can be written again: SQLite cannot use it, so every start would fail.
// Only the game that holds the folder's lock calls this, so no game is using them.
void removeStaleReadOnlyFiles(const std::string& folder, const std::string& file) {
    if (::access(folder.c_str(), W_OK) != 0 || ::access(file.c_str(), W_OK) != 0) return;
    std::string shm = file + "-shm", wal = file + "-wal";
    bool staleShm = sizeOf(shm) >= 0 && ::access(shm.c_str(), W_OK) != 0;
    bool staleWal = sizeOf(wal) == 0 && ::access(wal.c_str(), W_OK) != 0;
    if (staleShm && ::unlink(shm.c_str()) == 0) logLine("removed " + shm + ", left read-only by an earlier run");
    if (staleWal && ::unlink(wal.c_str()) == 0) logLine("removed " + wal + ", empty and left read-only by an earlier run");
}

// ---- The store ---------------------------------------------------------------------------------------

class SqliteStore : public KeyValueStore {
public:
    SqliteStore() = default;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;
    // close_v2 defers the close until the members' statements are finalized just after.
    ~SqliteStore() override { sqlite3_close_v2(db_); }

    // Opens the file for writing; on failure returns the reason and leaves the object unusable.
    std::string Open(const std::string& file);

    int GetInt(const std::string& key, int defaultValue) const override {
        Use use(get_);
        if (!use.BindText(1, key)) return failed(Read, defaultValue);
        int rc = use.Step();
        if (rc == SQLITE_ROW) return columnInt(use.get(), 0).value_or(defaultValue);
        if (rc != SQLITE_DONE) return failed(Read, defaultValue);
        return defaultValue;
    }

    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        Use use(get_);
        if (!use.BindText(1, key)) return failed(Read, defaultValue);
        int rc = use.Step();
        if (rc == SQLITE_ROW) return columnText(use.get(), 1).value_or(defaultValue);
        if (rc != SQLITE_DONE) return failed(Read, defaultValue);
        return defaultValue;
    }

    void SetInt(const std::string& key, int value) override {
        Use use(setInt_);
        if (!use.BindText(1, key) || !use.BindInt(2, value) || use.Step() != SQLITE_DONE) lost(Write);
    }

    void SetString(const std::string& key, const std::string& value) override {
        Use use(setText_);
        if (!use.BindText(1, key) || !use.BindText(2, value) || use.Step() != SQLITE_DONE) lost(Write);
    }

    bool HasKey(const std::string& key) const override {
        Use use(get_);
        if (!use.BindText(1, key)) return failed(Read, false);
        int rc = use.Step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed(Read, false);
        return rc == SQLITE_ROW;
    }

    void DeleteKey(const std::string& key) override {
        Use use(delete_);
        if (!use.BindText(1, key) || use.Step() != SQLITE_DONE) lost(Delete);
    }

    std::vector<StoredValue> All() const override {
        std::vector<StoredValue> all;
        Use use(all_);
        int rc;
        while ((rc = use.Step()) == SQLITE_ROW)
            if (auto value = rowValue(use.get())) all.push_back(std::move(*value));
        if (rc != SQLITE_DONE) failed(Read, 0);
        return all;
    }

protected:
    // One SQLite transaction for the batch: synced once, at its commit. A batch that cannot
    // begin (the file is busy or cannot be written) leaves each write its own transaction.
    // A batch that cannot begin is no loss by itself: its writes are then tried one by one.
    void beginTransaction() override {
        if (!exec("BEGIN IMMEDIATE")) failed(Write, 0);
    }
    void commitTransaction() override {
        if (sqlite3_get_autocommit(db_)) return;  // the batch did not begin
        if (exec("COMMIT")) return;
        lost(Write);
        exec("ROLLBACK");  // the event's writes are lost together, never half of them
    }

public:
    // Why a store that did not open cannot keep writes in `folder` (asked before it is dropped).
    StoreKeeping OpenTrouble(const std::string& folder) const { return openTrouble(folder, file_, db_); }

private:
    enum Kind { Read, Write, Delete, KindCount };

    // Logs the first failure of each kind only: a full disk must not flood the log every frame.
    template <typename T>
    T failed(Kind kind, T result) const {
        if (!reported_[kind]) {
            reported_[kind] = true;
            static const char* names[] = {"reading", "writing", "deleting"};
            std::string consequence = kind == Read ? "" : "; the game goes on, but such changes are not saved";
            logLine(std::string(names[kind]) + " " + file_ + " failed: " + sqlite3_errmsg(db_) + consequence +
                    " (later failures of this kind are not logged)");
        }
        return result;
    }

    // A change that did not reach the file: logged as a failure, and the store no longer keeps
    // what the run does.
    void lost(Kind kind) {
        SetKeeping(troubleOf(db_, file_));
        failed(kind, 0);
    }

    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    sqlite3* db_ = nullptr;
    std::string file_;
    Statement get_, setInt_, setText_, delete_, all_;
    mutable bool reported_[KindCount] = {};
};

std::string SqliteStore::Open(const std::string& file) {
    file_ = file;
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_extended_result_codes(db_, 1);
    // SQLite opens a file it may not write read-only without saying so.
    if (sqlite3_db_readonly(db_, "main") == 1) return "the file is read-only";
    // A second copy of the game on the same folder waits briefly instead of failing at once.
    sqlite3_busy_timeout(db_, 2000);
    // Looked at again through this connection before anything changes.
    Schema schema = readSchema(db_);
    if (schema.kind == Schema::Unreadable || schema.kind == Schema::Foreign) return schema.reason;

    // WAL: a write appends to the log and never rewrites the main file in place, so a kill in
    // the middle of a write leaves the last committed state intact. synchronous=FULL syncs the
    // log at every commit: with WAL, NORMAL would already survive a killed process, but could
    // drop the last writes on a power cut; a few writes per level make the sync cheap.
    Statement journal;
    if (!journal.Prepare(db_, "PRAGMA journal_mode=WAL")) return sqlite3_errmsg(db_);
    {
        Use use(journal);
        if (use.Step() != SQLITE_ROW) return sqlite3_errmsg(db_);
        auto mode = columnText(use.get(), 0);
        if (mode != std::optional<std::string>("wal"))
            logLine(file + ": the WAL journal is not available here, using '" + mode.value_or("?") + "'");
    }
    if (!exec("PRAGMA synchronous=FULL")) return sqlite3_errmsg(db_);
    if (!exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)"))
        return sqlite3_errmsg(db_);
    if (readSchema(db_).kind != Schema::Ours) return "its prefs table could not be made";

    bool prepared = get_.Prepare(db_, "SELECT int_value, text_value FROM prefs WHERE key = ?1") &&
                    setInt_.Prepare(db_, "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, ?2, NULL)") &&
                    setText_.Prepare(db_, "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, NULL, ?2)") &&
                    delete_.Prepare(db_, "DELETE FROM prefs WHERE key = ?1") &&
                    all_.Prepare(db_, SelectAll);
    if (!prepared) return sqlite3_errmsg(db_);
    return {};
}

}  // namespace

std::unique_ptr<KeyValueStore> CreateSqliteStore(const std::string& dataDir, StoreAccess access) {
    const std::string inMemory = "progress is kept in memory only and is lost at exit";
    // A memory store that says why the run is not kept.
    auto memoryOnly = [](StoreKeeping why, const std::vector<StoredValue>& values = {}) {
        std::unique_ptr<KeyValueStore> store = CreateMemoryStore(values);
        store->SetKeeping(why);
        return store;
    };
    if (dataDir.empty()) {
        logLine("no data folder is known; " + inMemory);
        return memoryOnly(StoreKeeping::Unavailable);
    }
    std::filesystem::path folder(dataDir);
    const std::string file = (folder / ProgressFileName).string();
    if (access == StoreAccess::ReadWrite) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            logLine("cannot create the data folder " + folder.string() + " (" + error.message() + "); " + inMemory);
            const bool denied = error == std::errc::permission_denied || error == std::errc::read_only_file_system;
            return memoryOnly(denied ? StoreKeeping::ReadOnly : StoreKeeping::Unavailable);
        }
        removeStaleReadOnlyFiles(folder.string(), file);
    }

    Inspection found = inspect(file);
    if (found.kind == Inspection::Foreign) {
        logLine(file + " is not a store of this game (" + found.reason + "): it is left untouched and " + inMemory);
        return memoryOnly(StoreKeeping::Foreign);
    }
    if (found.kind == Inspection::Unreadable) {
        logLine("cannot read " + file + " (" + found.reason + "): it is left untouched and " + inMemory);
        return memoryOnly(StoreKeeping::Damaged);
    }
    // The stored values, to play on in memory.
    auto storedInMemory = [&](StoreKeeping why) {
        if (found.withoutJournal)
            logLine(file + "-wal holds the newest progress, which cannot be read while nothing can be written beside "
                           "it; this run starts from the progress before it (the journal is kept for a later start)");
        return memoryOnly(why, found.values);
    };
    if (access == StoreAccess::ReadOnly) return storedInMemory(StoreKeeping::ReadOnly);

    Files before = look(file);
    auto store = std::make_unique<SqliteStore>();
    std::string reason = store->Open(file);
    if (reason.empty()) return store;
    const StoreKeeping why = store->OpenTrouble(folder.string());
    store.reset();
    removeMade(file, before);
    reason = writeProblem(folder.string(), file, reason);
    if (found.kind == Inspection::New) {
        logLine("cannot create " + file + " (" + reason + "); " + inMemory);
        return memoryOnly(why);
    }
    logLine("cannot write " + file + " (" + reason + "): the game plays on the stored progress in memory only, "
            "and nothing will be saved this time");
    return storedInMemory(why);
}

}  // namespace platform
