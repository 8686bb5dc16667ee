#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/facilities/Log.hpp"
#include "platform/sqlite/SqliteStore.hpp"
#include "tests/support/Files.hpp"
#include "tests/support/PlayerProcess.hpp"
#include "tests/support/StoreContract.hpp"
#include "tests/support/TempFolder.hpp"

using platform::CreateSqliteStore;
using platform::KeyValueStore;

namespace {

// Runs `sql` on the store's file through a separate read-only connection and returns every
// row as "a|b|c" with NULL shown as "NULL". A file at rest (no journal beside it) is read as
// immutable, so the look itself makes no -wal or -shm file.
std::vector<std::string> query(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    std::string uri = "file:" + file + (std::filesystem::exists(file + "-wal") ? "?mode=ro" : "?mode=ro&immutable=1");
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << file;
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            if (c) row += '|';
            auto text = sqlite3_column_text(stmt, c);
            row += text ? reinterpret_cast<const char*>(text) : "NULL";
        }
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// The journal mode the file itself records (header bytes 18 and 19: 2 for WAL, 1 for a
// rollback journal), read without opening a connection.
std::string journalInHeader(const std::string& file) {
    std::string header = ReadFileText(file).substr(0, 20);
    if (header.size() < 20) return "no header";
    return header[18] == 2 && header[19] == 2 ? "wal" : header[18] == 1 && header[19] == 1 ? "rollback" : "other";
}

void execute(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

const std::string Unicode = "\xD0\x81\xD0\xB6\xD0\xB8\xD0\xBA \xE7\x86\x8A\xE7\x8C\xAB \xF0\x9F\x90\xBC";  // Ёжик 熊猫 🐼
const std::string Hostile = "x'); DROP TABLE prefs; --\"%_\\";

class SqliteStoreTest : public ::testing::Test {
protected:
    std::string file() const { return folder.path() + "/progress.db"; }
    std::unique_ptr<KeyValueStore> open() { return CreateSqliteStore(folder.path()); }
    TempFolder folder;
};

// Each case writes through one store, closes it, and checks a fresh store on the same file.
struct ReopenCase {
    const char* name;
    std::function<void(KeyValueStore&)> write;
    std::function<void(const KeyValueStore&)> check;
};

TEST_F(SqliteStoreTest, ValuesReadBackAfterCloseAndReopen) {
    const ReopenCase cases[] = {
        {"ints at the edges of their range",
         [](KeyValueStore& s) { s.SetInt("zero", 0); s.SetInt("min", INT_MIN); s.SetInt("max", INT_MAX); s.SetInt("neg", -1); },
         [](const KeyValueStore& s) {
             EXPECT_EQ(s.GetInt("zero", 7), 0);
             EXPECT_EQ(s.GetInt("min", 7), INT_MIN);
             EXPECT_EQ(s.GetInt("max", 7), INT_MAX);
             EXPECT_EQ(s.GetInt("neg", 7), -1);
         }},
        {"texts: JSON, empty, unicode, embedded zero byte",
         [](KeyValueStore& s) {
             s.SetString("ModelTypeIdLst", "[6,5,1,4,3,2,0,7]");
             s.SetString("LastSignTimeV2", "\"2026-12-17T00:00:00+01:00\"");
             s.SetString("empty", "");
             s.SetString("unicode", Unicode);
             s.SetString("zero byte", std::string("a\0b", 3));
         },
         [](const KeyValueStore& s) {
             EXPECT_EQ(s.GetString("ModelTypeIdLst", "?"), "[6,5,1,4,3,2,0,7]");
             EXPECT_EQ(s.GetString("LastSignTimeV2", "?"), "\"2026-12-17T00:00:00+01:00\"");
             EXPECT_EQ(s.GetString("empty", "?"), "");
             EXPECT_TRUE(s.HasKey("empty"));
             EXPECT_EQ(s.GetString("unicode", "?"), Unicode);
             EXPECT_EQ(s.GetString("zero byte", "?"), std::string("a\0b", 3));
         }},
        {"keys with quotes, SQL metacharacters and unicode are plain keys",
         [](KeyValueStore& s) { s.SetString(Hostile, Hostile); s.SetInt(Unicode, 5); s.SetInt("%", 1); },
         [](const KeyValueStore& s) {
             EXPECT_EQ(s.GetString(Hostile, "?"), Hostile);
             EXPECT_EQ(s.GetInt(Unicode, 0), 5);
             EXPECT_EQ(s.GetInt("%", 0), 1);
             EXPECT_FALSE(s.HasKey("x"));  // a LIKE-style match would find "%"
             EXPECT_EQ(s.All().size(), 3u);
         }},
        {"overwrite int with text and text with int",
         [](KeyValueStore& s) {
             s.SetInt("a", 3); s.SetString("a", "three");
             s.SetString("b", "four"); s.SetInt("b", 4);
             s.SetInt("c", 1); s.SetInt("c", 2);
         },
         [](const KeyValueStore& s) {
             EXPECT_EQ(s.GetString("a", "?"), "three");
             EXPECT_EQ(s.GetInt("a", -9), -9);  // a text key gives the int default
             EXPECT_EQ(s.GetInt("b", -9), 4);
             EXPECT_EQ(s.GetString("b", "?"), "?");  // an int key gives the text default
             EXPECT_EQ(s.GetInt("c", -9), 2);
         }},
        {"delete, and delete of a key that is not there",
         [](KeyValueStore& s) { s.SetInt("gone", 1); s.SetString("kept", "k"); s.DeleteKey("gone"); s.DeleteKey("never"); },
         [](const KeyValueStore& s) {
             EXPECT_FALSE(s.HasKey("gone"));
             EXPECT_EQ(s.GetInt("gone", 42), 42);
             EXPECT_EQ(s.GetString("kept", "?"), "k");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder;
        {
            auto store = CreateSqliteStore(caseFolder.path());
            c.write(*store);
            c.check(*store);  // the same values before the close
        }
        auto reopened = CreateSqliteStore(caseFolder.path());
        c.check(*reopened);
    }
}

TEST_F(SqliteStoreTest, AllListsEveryKeyOrderedByKey) {
    {
        auto store = open();
        store->SetString("b", "text");
        store->SetInt("a", 1);
        store->SetInt("C", 2);
    }
    auto all = open()->All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "C");  // byte order, as the memory store orders
    EXPECT_EQ(all[0].intValue, 2);
    EXPECT_EQ(all[1].key, "a");
    EXPECT_EQ(all[2].key, "b");
    EXPECT_EQ(all[2].textValue, "text");
    EXPECT_FALSE(all[2].intValue.has_value());
}

TEST_F(SqliteStoreTest, FileHasExactlyThePrefsTableInWalMode) {
    {
        auto store = open();
        store->SetInt("CurrentCoin", 120);
        store->SetString("SkinOwnedLst", "[0,3]");
        store->SetInt("CurrentCoin", 150);
        EXPECT_EQ(query(file(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    }
    EXPECT_EQ(query(file(), "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_autoindex%'"),
              std::vector<std::string>{
                  "table|prefs|CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)"});
    // One row per key; the column that does not apply is NULL.
    EXPECT_EQ(query(file(), "SELECT key, int_value, text_value, typeof(int_value) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"CurrentCoin|150|NULL|integer", "SkinOwnedLst|NULL|[0,3]|null"}));
}

TEST_F(SqliteStoreTest, MissingParentFoldersAreMade) {
    std::string deep = folder.path() + "/a/b/ball-isle/";
    CreateSqliteStore(deep)->SetInt("k", 1);
    EXPECT_TRUE(std::filesystem::exists(deep + "progress.db"));
    EXPECT_EQ(CreateSqliteStore(deep)->GetInt("k", 0), 1);
}

TEST_F(SqliteStoreTest, WriteSurvivesTheProcessBeingKilledRightAfterIt) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        auto store = CreateSqliteStore(folder.path());
        for (int i = 1; i <= 1000; ++i) {
            store->SetInt("counter", i);
            store->SetString("last", "write " + std::to_string(i));
            if (write(report[1], &i, sizeof i) != sizeof i) _exit(2);  // tell the parent the write returned
        }
        pause();  // killed before it gets here, or waits to be
        _exit(0);
    }
    close(report[1]);
    int seen = 0, n = 0;
    while (seen < 50 && read(report[0], &n, sizeof n) == sizeof n) seen = n;
    kill(child, SIGKILL);  // no destructor, no close, no checkpoint
    int status = 0;
    waitpid(child, &status, 0);
    close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";
    ASSERT_EQ(seen, 50);

    auto store = open();
    int counter = store->GetInt("counter", 0);
    EXPECT_GE(counter, seen);
    // The two keys of one loop step may straddle the kill, never more.
    std::string last = store->GetString("last", "");
    EXPECT_TRUE(last == "write " + std::to_string(counter) || last == "write " + std::to_string(counter - 1)) << last;
}

// A data folder the store cannot use still gives a working store, only one kept in memory.
TEST_F(SqliteStoreTest, UnusableFileFallsBackToMemoryAndKeepsTheFile) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> prepare;
        platform::StoreKeeping keeping;  // what the player is told
    };
    const Case cases[] = {
        {"data folder is a file",
         [](const std::string& dir) {
             std::ofstream(dir + "/file") << "x";
             return dir + "/file/sub";
         },
         platform::StoreKeeping::Unavailable},
        {"progress.db is not a database",
         [](const std::string& dir) {
             std::ofstream(dir + "/progress.db") << "these are not the bytes of a database, they are a note\n";
             return dir;
         },
         platform::StoreKeeping::Damaged},
        {"progress.db has a prefs table of another form",
         [](const std::string& dir) {
             execute(dir + "/progress.db", "CREATE TABLE prefs (key TEXT, value BLOB); INSERT INTO prefs VALUES ('k', x'01')");
             return dir;
         },
         platform::StoreKeeping::Foreign},
        {"no data folder at all", [](const std::string&) { return std::string(); }, platform::StoreKeeping::Unavailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        std::string dataDir = c.prepare(dir.path());
        std::string before = ReadFileText(dir.path() + "/progress.db");
        testing::internal::CaptureStderr();
        auto store = CreateSqliteStore(dataDir);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("in memory only"), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(store->Keeping(), c.keeping) << platform::StoreKeepingName(store->Keeping());
        store->SetInt("k", 9);
        EXPECT_EQ(store->GetInt("k", 0), 9);
        EXPECT_EQ(ReadFileText(dir.path() + "/progress.db"), before);
    }
}

// The names of the files in `folder`, sorted.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Collects the log lines of one scope.
class LogCapture {
public:
    LogCapture() {
        platform::SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { platform::SetLogSink(nullptr); }
    std::string Text() const {
        std::string text;
        for (auto& line : lines) text += line + "\n";
        return text;
    }
    std::vector<std::string> lines;
};

// A database of another program in the data folder is only looked at: the game neither adds
// its table nor changes the journal mode, makes no file beside it, and says why it plays in
// memory.
TEST_F(SqliteStoreTest, DatabaseOfAnotherProgramIsLeftUntouched) {
    struct Case { const char* name; const char* sql; const char* journal; };
    const Case cases[] = {
        {"another program's tables", "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes (body) VALUES ('milk')", "rollback"},
        {"a prefs table of this game's shape beside another table",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT);"
         "INSERT INTO prefs VALUES ('CurrentCoin', 5, NULL); CREATE TABLE settings (name TEXT)", "rollback"},
        {"a prefs table of another shape, in WAL mode",
         "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT, value BLOB); INSERT INTO prefs VALUES ('k', x'01')", "wal"},
        {"no table, only a view", "CREATE VIEW answer AS SELECT 42", "rollback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        std::string db = dir.path() + "/progress.db";
        execute(db, c.sql);
        std::string bytes = ReadFileText(db);
        auto files = filesIn(dir.path());
        auto schema = query(db, "SELECT type, name, sql FROM sqlite_master ORDER BY name");

        LogCapture log;
        auto store = CreateSqliteStore(dir.path());
        ASSERT_EQ(log.lines.size(), 1u) << log.Text();
        EXPECT_NE(log.lines[0].find("is not a store of this game"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("left untouched"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("in memory only"), std::string::npos) << log.lines[0];
        EXPECT_TRUE(store->All().empty());  // nothing of the other program is taken for progress
        EXPECT_EQ(store->Keeping(), platform::StoreKeeping::Foreign);
        store->SetInt("CurrentCoin", 9);
        EXPECT_EQ(store->GetInt("CurrentCoin", 0), 9);
        store.reset();

        EXPECT_EQ(ReadFileText(db), bytes);
        EXPECT_EQ(filesIn(dir.path()), files);
        EXPECT_EQ(journalInHeader(db), c.journal);
        EXPECT_EQ(query(db, "SELECT type, name, sql FROM sqlite_master ORDER BY name"), schema);
    }
}

// The other program may be running: its journal holds writes not yet in the main file, and
// the game's look must not fold them in (a checkpoint would rewrite the main file).
TEST_F(SqliteStoreTest, RunningProgramsWalDatabaseKeepsItsJournal) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                                  "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('milk'), ('eggs')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::string bytes = ReadFileText(file()), journal = ReadFileText(file() + "-wal");
    ASSERT_FALSE(journal.empty());
    {
        LogCapture log;
        auto store = CreateSqliteStore(folder.path());
        EXPECT_NE(log.Text().find("is not a store of this game"), std::string::npos) << log.Text();
    }
    EXPECT_EQ(ReadFileText(file()), bytes);
    EXPECT_EQ(ReadFileText(file() + "-wal"), journal);
    EXPECT_EQ(query(file(), "SELECT count(*) FROM notes"), std::vector<std::string>{"2"});
    sqlite3_close(other);
}

// What holds no table yet is the game's to fill: an empty file, or a database whose last
// table was dropped.
TEST_F(SqliteStoreTest, EmptyFileOrDatabaseBecomesTheStore) {
    const std::function<void(const std::string&)> makers[] = {
        [](const std::string& db) { std::ofstream(db, std::ios::binary); },
        [](const std::string& db) { execute(db, "CREATE TABLE scratch (x); DROP TABLE scratch"); },
    };
    for (const auto& make : makers) {
        TempFolder dir;
        std::string db = dir.path() + "/progress.db";
        make(db);
        LogCapture log;
        auto store = CreateSqliteStore(dir.path());
        store->SetInt("CurrentCoin", 40);
        EXPECT_EQ(store->Keeping(), platform::StoreKeeping::Kept);
        store.reset();
        EXPECT_EQ(log.Text(), "");
        EXPECT_EQ(CreateSqliteStore(dir.path())->GetInt("CurrentCoin", 0), 40);
        EXPECT_EQ(journalInHeader(db), "wal");
    }
}

// The data folder of a player whose files cannot be written: the progress is read and played
// on in memory, the log says nothing will be saved, nothing is left beside the store, and once
// the folder can be written again the next start saves as usual.
TEST_F(SqliteStoreTest, StoreThatCannotBeWrittenIsPlayedOnInMemory) {
    struct Case {
        const char* name;
        std::function<void(const std::string& dir)> lock, unlock;
        std::optional<size_t> fileSizeLimit;
        bool byPermission;  // root, unless it can become a player, writes through it
        const char* keeping;  // what the player is told
    };
    const auto chmodFile = [](mode_t mode) {
        return [mode](const std::string& dir) { chmod((dir + "/progress.db").c_str(), mode); };
    };
    const auto chmodFolder = [](mode_t mode) { return [mode](const std::string& dir) { chmod(dir.c_str(), mode); }; };
    const auto nothing = [](const std::string&) {};
    const Case cases[] = {
        {"progress.db is read-only", chmodFile(0444), chmodFile(0644), std::nullopt, true, "read-only"},
        {"the data folder is read-only", chmodFolder(0555), chmodFolder(0755), std::nullopt, true, "read-only"},
        // The journal's index alone needs 32 KiB: a disk with less room fails every write.
        {"the disk is full", nothing, nothing, size_t(16384), false, "full"},
    };
    std::string skipped;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.byPermission && !player_process::PermissionsApply()) {
            skipped += std::string(skipped.empty() ? "" : ", ") + c.name;
            continue;
        }
        TempFolder dir;
        {
            auto store = CreateSqliteStore(dir.path());
            store->SetInt("CurrentCoin", 150);
            store->SetString("SkinOwnedLst", "[0,3]");
        }
        std::string bytes = ReadFileText(dir.path() + "/progress.db");
        c.lock(dir.path());

        auto seen = player_process::RunAsPlayer(dir.path(), [&] {
            LogCapture log;
            auto store = CreateSqliteStore(dir.path());
            std::string text = "coin " + std::to_string(store->GetInt("CurrentCoin", 0)) + ", skins " +
                               store->GetString("SkinOwnedLst", "?");
            store->SetInt("CurrentCoin", 999);  // kept in memory for this run
            text += ", then " + std::to_string(store->GetInt("CurrentCoin", 0)) + ", " +
                    platform::StoreKeepingName(store->Keeping()) + "\n" + log.Text();
            return text;
        }, c.fileSizeLimit);
        ASSERT_TRUE(seen.has_value()) << "the player's process failed";
        EXPECT_EQ(seen->substr(0, seen->find('\n')), std::string("coin 150, skins [0,3], then 999, ") + c.keeping);
        EXPECT_EQ(std::count(seen->begin(), seen->end(), '\n'), 2) << *seen;  // one log line
        EXPECT_NE(seen->find("nothing will be saved this time"), std::string::npos) << *seen;
        EXPECT_EQ(ReadFileText(dir.path() + "/progress.db"), bytes);
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"progress.db"});

        c.unlock(dir.path());
        auto later = player_process::RunAsPlayer(dir.path(), [&] {
            LogCapture log;
            std::string text;
            {
                auto store = CreateSqliteStore(dir.path());
                text = "coin " + std::to_string(store->GetInt("CurrentCoin", 0));
                store->SetInt("CurrentCoin", 200);
            }
            text += ", reopened " + std::to_string(CreateSqliteStore(dir.path())->GetInt("CurrentCoin", 0));
            return text + "\n" + log.Text();
        });
        EXPECT_EQ(later, std::optional<std::string>("coin 150, reopened 200\n"));
    }
    if (!skipped.empty()) GTEST_SKIP() << "skipped " << skipped << ": " << player_process::CannotBecomePlayer;
}

// A game killed on a folder that then became read-only: its last writes are in the journal,
// whose index is gone and cannot be made again. The run starts from the main file and says
// so; the journal stays for a start that can write.
TEST_F(SqliteStoreTest, JournalThatCannotBeReadWithoutWritingIsKept) {
    if (!player_process::CanBecomePlayer()) GTEST_SKIP() << player_process::CannotBecomePlayer;
    open()->SetInt("CurrentStage", 3);  // closed: in the main file
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        auto store = CreateSqliteStore(folder.path());
        store->SetInt("CurrentCoin", 150);
        kill(getpid(), SIGKILL);  // no close, no checkpoint: the write lives in the journal
        _exit(0);
    }
    waitpid(writer, nullptr, 0);
    ASSERT_TRUE(std::filesystem::exists(file() + "-wal"));
    std::filesystem::remove(file() + "-shm");
    std::string journal = ReadFileText(file() + "-wal");
    chmod(folder.path().c_str(), 0555);
    auto seen = player_process::RunAsPlayer(folder.path(), [&] {
        LogCapture log;
        auto store = CreateSqliteStore(folder.path());
        return "stage " + std::to_string(store->GetInt("CurrentStage", 0)) + ", coin " +
               std::to_string(store->GetInt("CurrentCoin", 0)) + "\n" + log.Text();
    });
    chmod(folder.path().c_str(), 0755);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->substr(0, seen->find('\n')), "stage 3, coin 0");  // the coins were in the journal only
    EXPECT_NE(seen->find("nothing will be saved this time"), std::string::npos) << *seen;
    EXPECT_NE(seen->find("the journal is kept for a later start"), std::string::npos) << *seen;
    EXPECT_EQ(ReadFileText(file() + "-wal"), journal);
    EXPECT_EQ(open()->GetInt("CurrentCoin", 0), 150);  // writable again: the journal's write is there
}

// Runs before this was mended left the journal's index (and an empty journal) read-only
// beside a read-only store; once the store is writable again they must not block the start.
TEST_F(SqliteStoreTest, ReadOnlyIndexLeftByAnEarlierRunIsRemoved) {
    if (!player_process::CanBecomePlayer()) GTEST_SKIP() << player_process::CannotBecomePlayer;
    CreateSqliteStore(folder.path())->SetInt("CurrentCoin", 150);
    std::ofstream(file() + "-shm", std::ios::binary) << std::string(32768, '\0');
    std::ofstream(file() + "-wal", std::ios::binary);
    chmod((file() + "-shm").c_str(), 0444);
    chmod((file() + "-wal").c_str(), 0444);
    auto seen = player_process::RunAsPlayer(folder.path(), [&] {
        LogCapture log;
        std::string text;
        {
            auto store = CreateSqliteStore(folder.path());
            text = "coin " + std::to_string(store->GetInt("CurrentCoin", 0));
            store->SetInt("CurrentCoin", 200);
        }
        text += ", reopened " + std::to_string(CreateSqliteStore(folder.path())->GetInt("CurrentCoin", 0));
        return text + "\n" + log.Text();
    });
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->substr(0, seen->find('\n')), "coin 150, reopened 200");
    EXPECT_NE(seen->find("removed " + file() + "-shm, left read-only by an earlier run"), std::string::npos) << *seen;
}

// A second game on the folder, or a support printout, reads every value and writes nothing.
TEST_F(SqliteStoreTest, ReadOnlyAccessReadsEverythingAndWritesNothing) {
    {
        auto store = open();
        store->SetInt("CurrentCoin", 150);
        store->SetString("ModelTypeIdLst", "[6,5,1,4,3,2,0,7]");
    }
    std::string bytes = ReadFileText(file());
    auto store = CreateSqliteStore(folder.path(), platform::StoreAccess::ReadOnly);
    EXPECT_EQ(store->GetInt("CurrentCoin", 0), 150);
    EXPECT_EQ(store->GetString("ModelTypeIdLst", ""), "[6,5,1,4,3,2,0,7]");
    store->SetInt("CurrentCoin", 1);
    EXPECT_EQ(store->Keeping(), platform::StoreKeeping::ReadOnly);
    store.reset();
    EXPECT_EQ(ReadFileText(file()), bytes);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"progress.db"});
    EXPECT_EQ(open()->GetInt("CurrentCoin", 0), 150);

    // While the first game runs, its newest writes are still in the journal: they are read too.
    auto first = open();
    first->SetInt("CurrentCoin", 175);
    EXPECT_EQ(CreateSqliteStore(folder.path(), platform::StoreAccess::ReadOnly)->GetInt("CurrentCoin", 0), 175);
    // No folder or no file: an empty store, and nothing made.
    TempFolder empty;
    EXPECT_TRUE(CreateSqliteStore(empty.path() + "/none", platform::StoreAccess::ReadOnly)->All().empty());
    EXPECT_FALSE(std::filesystem::exists(empty.path() + "/none"));
}

// A disk that fills during the run: the write that does not fit is lost, and from then on the
// store says it does not keep the run, even when a later small write fits again.
TEST_F(SqliteStoreTest, AWriteThatDoesNotFitMarksTheStoreFull) {
    auto seen = player_process::RunAsPlayer(folder.path(), [&] {
        LogCapture log;
        auto store = CreateSqliteStore(folder.path());
        std::string text = platform::StoreKeepingName(store->Keeping());
        store->SetInt("CurrentCoin", 5);
        text += std::string(", ") + platform::StoreKeepingName(store->Keeping());
        store->SetString("ZooLevelDic", std::string(512 * 1024, 'x'));  // beyond the room left
        text += std::string(", ") + platform::StoreKeepingName(store->Keeping());
        store->SetInt("CurrentCoin", 6);
        text += std::string(", ") + platform::StoreKeepingName(store->Keeping());
        return text + "\n" + log.Text();
    }, size_t(256 * 1024));
    ASSERT_TRUE(seen.has_value()) << "the player's process failed";
    EXPECT_EQ(seen->substr(0, seen->find('\n')), "kept, kept, full, full") << *seen;
    EXPECT_NE(seen->find("writing"), std::string::npos) << *seen;
}

TEST_F(SqliteStoreTest, StoredIntOutsideTheGamesRangeGivesTheDefault) {
    open()->SetInt("ok", 1);
    execute(file(), "INSERT INTO prefs VALUES ('huge', 9000000000, NULL), ('real', 1.5, NULL)");
    auto store = open();
    EXPECT_EQ(store->GetInt("huge", -1), -1);
    EXPECT_EQ(store->GetInt("real", -1), -1);
    EXPECT_EQ(store->GetInt("ok", -1), 1);
}

}  // namespace

namespace {

TEST_F(SqliteStoreTest, KeepsTheBatchContract) { ExpectBatchContract(*open()); }

// A kill inside a batch loses the whole batch and nothing before it; once EndBatch has
// returned, the whole batch survives.
TEST_F(SqliteStoreTest, KillInsideABatchLosesTheWholeBatch) {
    for (bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "killed after the end" : "killed before the end");
        std::filesystem::remove_all(folder.path());
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            auto store = CreateSqliteStore(folder.path());
            store->SetInt("CurrentStage", 4);
            store->BeginBatch();
            store->SetInt("CurrentAnimalPercent", 100);
            store->SetString("ModelTypeIdLst", "[4,3,2,0,7,6,5,1]");
            store->SetInt("CurrentStage", 5);
            store->DeleteKey("CurrentStageType");
            if (ended) store->EndBatch();
            char done = 1;
            if (write(report[1], &done, 1) != 1) _exit(2);
            pause();  // killed here
            _exit(0);
        }
        close(report[1]);
        char done = 0;
        ASSERT_EQ(read(report[0], &done, 1), 1);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(report[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto store = open();
        EXPECT_EQ(store->GetInt("CurrentStage", 0), ended ? 5 : 4);
        EXPECT_EQ(store->GetInt("CurrentAnimalPercent", 0), ended ? 100 : 0);
        EXPECT_EQ(store->HasKey("ModelTypeIdLst"), ended);
    }
}

// A batch changes when the rows are kept, not what they hold.
TEST_F(SqliteStoreTest, RowsWrittenInABatchAreTheRowsWrittenOneByOne) {
    const std::string rows = "SELECT key, int_value, text_value, typeof(int_value), typeof(text_value) FROM prefs ORDER BY key";
    auto write = [](KeyValueStore& store) {
        store.SetInt("CurrentStage", 6);
        store.SetString("ModelTypeIdLst", "[0,7,6,5,1,4,3,2]");
        store.SetString("Text", Unicode);
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
    };
    write(*open());
    const std::vector<std::string> oneByOne = query(file(), rows);
    std::filesystem::remove_all(folder.path());
    {
        auto store = open();
        platform::StoreBatch batch(*store);
        write(*store);
    }
    EXPECT_EQ(query(file(), rows), oneByOne);
    EXPECT_EQ(oneByOne.size(), 3u);
}

// Rows the game never writes are listed as there, with what they hold, so the progress load
// can name them; a store that cannot be written keeps them in its copy in memory too.
TEST_F(SqliteStoreTest, RowsOfAnotherKindAreListedAsOtherValues) {
    open()->SetInt("ok", 1);
    execute(file(), "INSERT INTO prefs VALUES ('huge', 1099511627776, NULL), ('real', 3.7, NULL), "
                    "('null', NULL, NULL), ('blob', x'01020304', NULL), ('textBlob', NULL, x'0102')");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"blob", "a blob of 4 bytes"}, {"huge", "1099511627776"}, {"null", "NULL"},
        {"real", "3.7"}, {"textBlob", "a blob of 2 bytes"}};
    auto check = [&](const KeyValueStore& store) {
        std::vector<platform::StoredValue> all = store.All();
        ASSERT_EQ(all.size(), 6u);
        size_t next = 0;
        for (const platform::StoredValue& value : all) {
            if (value.key == "ok") {
                EXPECT_EQ(value.intValue, 1);
                continue;
            }
            ASSERT_LT(next, expected.size());
            EXPECT_EQ(value.key, expected[next].first);
            EXPECT_EQ(value.otherValue, expected[next].second) << value.key;
            EXPECT_FALSE(value.intValue || value.textValue) << value.key;
            EXPECT_TRUE(store.HasKey(value.key)) << value.key;
            EXPECT_EQ(store.GetInt(value.key, -1), -1) << value.key;
            ++next;
        }
    };
    check(*open());
    check(*CreateSqliteStore(folder.path(), platform::StoreAccess::ReadOnly));
}

}  // namespace
