#include "platform/headless/MemoryStore.hpp"
#include "platform/sqlite/SqliteStore.hpp"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <system_error>

namespace platform {
namespace {

void logLine(const std::string& text) { std::cerr << "[store] " << text << std::endl; }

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

class SqliteStore : public KeyValueStore {
public:
    SqliteStore() = default;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;
    // close_v2 defers the close until the members' statements are finalized just after.
    ~SqliteStore() override { sqlite3_close_v2(db_); }

    // Opens the file; on failure returns the reason and leaves the object unusable.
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
        if (!use.BindText(1, key) || !use.BindInt(2, value) || use.Step() != SQLITE_DONE) failed(Write, 0);
    }

    void SetString(const std::string& key, const std::string& value) override {
        Use use(setText_);
        if (!use.BindText(1, key) || !use.BindText(2, value) || use.Step() != SQLITE_DONE) failed(Write, 0);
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
        if (!use.BindText(1, key) || use.Step() != SQLITE_DONE) failed(Delete, 0);
    }

    std::vector<StoredValue> All() const override {
        std::vector<StoredValue> all;
        Use use(all_);
        int rc;
        while ((rc = use.Step()) == SQLITE_ROW) {
            auto key = columnText(use.get(), 0);
            if (!key) continue;
            all.push_back({*key, columnInt(use.get(), 1), columnText(use.get(), 2)});
        }
        if (rc != SQLITE_DONE) failed(Read, 0);
        return all;
    }

private:
    enum Kind { Read, Write, Delete, KindCount };

    // Logs the first failure of each kind only: a full disk must not flood the log every frame.
    template <typename T>
    T failed(Kind kind, T result) const {
        if (!reported_[kind]) {
            reported_[kind] = true;
            static const char* names[] = {"reading", "writing", "deleting"};
            logLine(std::string(names[kind]) + " " + file_ + " failed: " + sqlite3_errmsg(db_) +
                    " (later failures of this kind are not logged)");
        }
        return result;
    }

    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    enum class Schema { Missing, Expected, Foreign, Unreadable };
    Schema readSchema();

    sqlite3* db_ = nullptr;
    std::string file_;
    Statement get_, setInt_, setText_, delete_, all_;
    mutable bool reported_[KindCount] = {};
};

// A progress.db whose prefs table has other columns belongs to something else (or a future
// version): using it could lose the player's data, so it is left alone.
SqliteStore::Schema SqliteStore::readSchema() {
    struct Column { const char* name; const char* type; int notNull; int pk; };
    static const Column expected[] = {
        {"key", "TEXT", 1, 1}, {"int_value", "INTEGER", 0, 0}, {"text_value", "TEXT", 0, 0}};
    Statement info;
    if (!info.Prepare(db_, "PRAGMA table_info(prefs)")) return Schema::Unreadable;
    Use use(info);
    size_t n = 0;
    int rc;
    while ((rc = use.Step()) == SQLITE_ROW) {
        if (n >= std::size(expected)) return Schema::Foreign;
        auto name = columnText(use.get(), 1);
        auto type = columnText(use.get(), 2);
        if (!name || !type || *name != expected[n].name || *type != expected[n].type ||
            sqlite3_column_int(use.get(), 3) != expected[n].notNull || sqlite3_column_int(use.get(), 5) != expected[n].pk)
            return Schema::Foreign;
        ++n;
    }
    if (rc != SQLITE_DONE) return Schema::Unreadable;
    if (n == 0) return Schema::Missing;
    return n == std::size(expected) ? Schema::Expected : Schema::Foreign;
}

std::string SqliteStore::Open(const std::string& file) {
    file_ = file;
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_extended_result_codes(db_, 1);
    // A second copy of the game on the same folder waits briefly instead of failing at once.
    sqlite3_busy_timeout(db_, 2000);
    // Look before changing anything, so a file that is not ours is not touched.
    Schema schema = readSchema();
    if (schema == Schema::Unreadable) return sqlite3_errmsg(db_);
    if (schema == Schema::Foreign) return "its prefs table has columns this game does not know";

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
    if (readSchema() != Schema::Expected) return "its prefs table could not be made";

    bool prepared = get_.Prepare(db_, "SELECT int_value, text_value FROM prefs WHERE key = ?1") &&
                    setInt_.Prepare(db_, "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, ?2, NULL)") &&
                    setText_.Prepare(db_, "INSERT OR REPLACE INTO prefs (key, int_value, text_value) VALUES (?1, NULL, ?2)") &&
                    delete_.Prepare(db_, "DELETE FROM prefs WHERE key = ?1") &&
                    all_.Prepare(db_, "SELECT key, int_value, text_value FROM prefs ORDER BY key");
    if (!prepared) return sqlite3_errmsg(db_);
    return {};
}

}  // namespace

std::unique_ptr<KeyValueStore> CreateSqliteStore(const std::string& dataDir) {
    if (dataDir.empty()) {
        logLine("no data folder is known; progress is kept in memory only and is lost at exit");
        return CreateMemoryStore();
    }
    std::filesystem::path folder(dataDir);
    std::filesystem::path file = folder / ProgressFileName;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string reason;
    if (error) {
        reason = "cannot create the folder: " + error.message();
    } else {
        auto store = std::make_unique<SqliteStore>();
        reason = store->Open(file.string());
        if (reason.empty()) return store;
    }
    logLine("cannot open " + file.string() + " (" + reason + "); progress is kept in memory only and is lost at exit");
    return CreateMemoryStore();
}

}  // namespace platform
