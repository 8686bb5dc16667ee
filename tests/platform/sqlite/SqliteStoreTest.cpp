#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/sqlite/SqliteStore.hpp"
#include "tests/support/Files.hpp"
#include "tests/support/TempFolder.hpp"

using platform::CreateSqliteStore;
using platform::KeyValueStore;

namespace {

// Runs `sql` on the store's file through a separate connection and returns every row as
// "a|b|c" with NULL shown as "NULL".
std::vector<std::string> query(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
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
    struct Case { const char* name; std::function<std::string(const std::string&)> prepare; };
    const Case cases[] = {
        {"data folder is a file",
         [](const std::string& dir) {
             std::ofstream(dir + "/file") << "x";
             return dir + "/file/sub";
         }},
        {"progress.db is not a database",
         [](const std::string& dir) {
             std::ofstream(dir + "/progress.db") << "these are not the bytes of a database, they are a note\n";
             return dir;
         }},
        {"progress.db has a prefs table of another form",
         [](const std::string& dir) {
             execute(dir + "/progress.db", "CREATE TABLE prefs (key TEXT, value BLOB); INSERT INTO prefs VALUES ('k', x'01')");
             return dir;
         }},
        {"no data folder at all", [](const std::string&) { return std::string(); }},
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
        store->SetInt("k", 9);
        EXPECT_EQ(store->GetInt("k", 0), 9);
        EXPECT_EQ(ReadFileText(dir.path() + "/progress.db"), before);
    }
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
