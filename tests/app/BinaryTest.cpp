// The real ball-isle binary, run as a player or a support person would run it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/sqlite/DataDir.hpp"
#include "platform/sqlite/SqliteStore.hpp"
#include "tests/support/BinaryRun.hpp"
#include "tests/support/Files.hpp"
#include "tests/support/PlayerProcess.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using RunResult = BinaryRun;
using RunSettings = BinaryRunSettings;

// Runs the game binary with `args`, its output caught in files of `scratch`.
RunResult run(const std::vector<std::string>& args, const std::string& scratch, const RunSettings& settings = {}) {
    return RunBinary(BALL_ISLE_BINARY, args, scratch, settings);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// True when every line of `part` is in `whole`, in the same order.
bool isSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    auto at = whole.begin();
    for (const std::string& line : part) {
        at = std::find(at, whole.end(), line);
        if (at == whole.end()) return false;
        ++at;
    }
    return true;
}

class BinaryTest : public ::testing::Test {
protected:
    std::string data() const { return folder.path() + "/data"; }
    TempFolder folder;
};

TEST_F(BinaryTest, HeadlessRunKeepsItsFilesInTheDataFolder) {
    auto result = run({"--headless", "--frames", "1000", "--data-dir", data(), "--seed", "7", "--clock",
                       "2026-12-18T09:41:07+01:00"},
                      folder.path());
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("headless: 1000 frames"), std::string::npos) << result.out;
    EXPECT_TRUE(std::filesystem::exists(data() + "/progress.db"));
    // The run's log holds its start-up line for support.
    EXPECT_NE(ReadFileText(data() + "/ball-isle.log").find("data folder " + data() + "/"), std::string::npos);
}

TEST_F(BinaryTest, HeadlessRunsTheBallDemo) {
    auto result = run({"--headless", "--demo", "balls", "500", "--frames", "30", "--data-dir", data()}, folder.path());
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("headless: 30 frames"), std::string::npos) << result.out;
}

TEST_F(BinaryTest, BadCommandLinesExitWithTwoAndSayWhy) {
    struct Case { std::vector<std::string> args; std::string said; };
    const Case cases[] = {
        {{"--frames", "many"}, "--frames needs a whole number"},
        {{"--headless", "--bogus"}, "unknown flag '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--headless", "--frames", "1", "--lang", "xx"}, "--lang 'xx' is not a language code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        auto result = run(c.args, folder.path());
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("Run ball-isle --help for the flags."), std::string::npos) << result.err;
    }
}

TEST_F(BinaryTest, HelpListsTheFlags) {
    auto result = run({"--help"}, folder.path());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("--headless"), std::string::npos);
    EXPECT_NE(result.out.find("--data-dir"), std::string::npos);
}

TEST_F(BinaryTest, PrintProgressShowsTheStoreAndCreatesNothing) {
    auto empty = run({"--print-progress", "--data-dir", data()}, folder.path());
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "{}\n");
    EXPECT_FALSE(std::filesystem::exists(data() + "/progress.db"));

    platform::CreateSqliteStore(data())->SetString("ModelTypeIdLst", "[6,5,1,4,3,2,0,7]");
    platform::CreateSqliteStore(data())->SetInt("CurrentCoin", 150);
    auto stored = run({"--print-progress", "--data-dir", data()}, folder.path());
    EXPECT_EQ(stored.exitCode, 0);
    EXPECT_NE(stored.out.find("\"CurrentCoin\": 150"), std::string::npos) << stored.out;
    EXPECT_NE(stored.out.find("\"ModelTypeIdLst\": \"[6,5,1,4,3,2,0,7]\""), std::string::npos) << stored.out;
}

TEST_F(BinaryTest, HeadlessPrintProgressShowsTheFirstLoadAndKeepsStdoutPureJson) {
    const std::vector<std::string> args = {"--headless", "--frames", "1", "--data-dir", data(), "--print-progress",
                                           "--clock", "2026-12-18T09:41:07.5242311+01:00"};
    auto first = run(args, folder.path());
    EXPECT_EQ(first.exitCode, 0) << first.err;
    auto printed = nlohmann::json::parse(first.out, nullptr, false);
    ASSERT_TRUE(printed.is_object()) << first.out;
    std::vector<std::string> keys;
    for (auto& [key, value] : printed.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"FirstOpenTimeV2", "LastSignTimeV2", "ModelTypeIdLst", "ZooLvDataLst"}));
    EXPECT_EQ(printed.value("FirstOpenTimeV2", ""), "\"2026-12-18T09:41:07.5242311+01:00\"");
    EXPECT_EQ(printed.value("LastSignTimeV2", ""), "\"2026-12-17T00:00:00+01:00\"");
    EXPECT_EQ(printed.value("ModelTypeIdLst", ""), "[6,5,1,4,3,2,0,7]");

    // A later start on another day keeps the first start's time.
    platform::CreateSqliteStore(data())->SetInt("CurrentCoin", 150);
    auto later = run({"--headless", "--frames", "1", "--data-dir", data(), "--print-progress", "--clock",
                      "2027-01-02T08:00:00+01:00"},
                     folder.path());
    auto again = nlohmann::json::parse(later.out, nullptr, false);
    ASSERT_TRUE(again.is_object()) << later.out;
    EXPECT_EQ(again.value("FirstOpenTimeV2", ""), "\"2026-12-18T09:41:07.5242311+01:00\"");
    EXPECT_EQ(again.value("CurrentCoin", 0), 150);
}

// What the terminal shows of a window run (display, sound, scene and screenshot lines), the
// log file holds too, line for line; stdout carries none of it.
TEST_F(BinaryTest, DiagnosticLinesReachTheLogAsTheTerminalShowsThem) {
    std::string shot = folder.path() + "/shot.png";
    // No display and no driver named: the window says it draws offscreen. The sanitizer's leak
    // check is off because the GL driver's few bytes at exit have no stack to suppress by.
    RunSettings settings{{{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt},
                          {"ASAN_OPTIONS", "detect_leaks=0"}}, std::nullopt};
    auto result = run({"--frames", "3", "--screenshot", "2:" + shot, "--data-dir", data()}, folder.path(), settings);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    auto terminal = linesOf(result.err);
    auto logged = linesOf(ReadFileText(data() + "/ball-isle.log"));
    for (const std::string& expected : {std::string("no display: drawing offscreen"), "screenshot: " + shot}) {
        auto starts = [&](const std::string& line) { return line.rfind(expected, 0) == 0; };
        EXPECT_EQ(std::count_if(terminal.begin(), terminal.end(), starts), 1) << expected << "\n" << result.err;
        EXPECT_EQ(std::count_if(logged.begin(), logged.end(), starts), 1) << expected;
    }
    // The log is the terminal's lines in the same order, less what libraries print there
    // themselves; every line of the game's own (they have a known start) is in it.
    const char* ours[] = {"[app]", "[store]", "[progress]", "no display:", "sound:", "no game scene", "screenshot:",
                          "renderer:", "fonts:"};
    std::vector<std::string> gameLines;
    for (const std::string& line : terminal)
        if (std::any_of(std::begin(ours), std::end(ours), [&](const char* start) { return line.rfind(start, 0) == 0; }))
            gameLines.push_back(line);
    EXPECT_TRUE(isSubsequence(gameLines, logged)) << ReadFileText(data() + "/ball-isle.log");
    EXPECT_TRUE(isSubsequence(logged, terminal)) << result.err;
    EXPECT_EQ(result.out.find("screenshot:"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("no display"), std::string::npos) << result.out;
}

// Values of the wrong kind or out of range in the player's file are named at start-up, before
// any frame, each with what the game uses instead; the file keeps them until the game writes.
TEST_F(BinaryTest, StoredValuesTheGameCannotUseAreNamedBeforeTheFirstFrame) {
    platform::CreateSqliteStore(data())->SetInt("CurrentCoin", 40);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data() + "/progress.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('CurrentStage', 3.7, NULL), ('SignNum', NULL, NULL), "
                           "('IsVibrated', x'02', NULL), ('CurrentAnimalPercent', 703, NULL), "
                           "('SkinOwnedLst', NULL, '[4]')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto result = run({"--headless", "--frames", "0", "--data-dir", data(), "--print-progress"}, folder.path());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> expected = {
        "[progress] stored IsVibrated = a blob of 1 bytes (neither a 32-bit int nor a text) cannot be used; the game uses 1",
        "[progress] stored SkinOwnedLst = \"[4]\" cannot be used; the game uses [0,4]",
        "[progress] stored CurrentStage = 3.7 (neither a 32-bit int nor a text) cannot be used; the game uses 1",
        "[progress] stored SignNum = NULL (neither a 32-bit int nor a text) cannot be used; the game uses 0",
        "[progress] stored CurrentAnimalPercent = 703 cannot be used; the game uses 100",
    };
    std::vector<std::string> named;
    for (const std::string& line : linesOf(result.err))
        if (line.rfind("[progress]", 0) == 0) named.push_back(line);
    EXPECT_EQ(named, expected) << result.err;
    EXPECT_NE(result.err.find("headless: 0 frames"), std::string::npos);
    EXPECT_NE(result.out.find("\"CurrentAnimalPercent\": 703"), std::string::npos) << result.out;
}

// A second game on a folder that a running game holds reads the stored progress and plays on
// it in memory; the first one's store, log and analytics stay as they are.
TEST_F(BinaryTest, SecondGameOnAFolderInUsePlaysInMemory) {
    platform::CreateSqliteStore(data())->SetInt("CurrentCoin", 150);
    std::ofstream(data() + "/ball-isle.log") << "a line of the first game\n";
    std::string bytes = ReadFileText(data() + "/progress.db");
    const std::vector<std::string> args = {"--headless", "--frames", "5", "--data-dir", data(), "--print-progress"};
    {
        platform::DataDirLock firstGame(data());  // this test process is the first game
        ASSERT_TRUE(firstGame.Held());
        auto second = run(args, folder.path());
        ASSERT_EQ(second.exitCode, 0) << second.err;
        EXPECT_NE(second.err.find("is in use by another running game"), std::string::npos) << second.err;
        EXPECT_NE(second.err.find("(progress not kept: in use)"), std::string::npos) << second.err;
        auto printed = nlohmann::json::parse(second.out, nullptr, false);
        ASSERT_TRUE(printed.is_object()) << second.out;
        EXPECT_EQ(printed.value("CurrentCoin", 0), 150);                // the stored progress, read
        EXPECT_TRUE(printed.contains("FirstOpenTimeV2"));               // and the load's writes, in memory
        EXPECT_EQ(ReadFileText(data() + "/progress.db"), bytes);
        EXPECT_FALSE(std::filesystem::exists(data() + "/progress.db-wal"));
        EXPECT_EQ(ReadFileText(data() + "/ball-isle.log"), "a line of the first game\n");
        EXPECT_FALSE(std::filesystem::exists(data() + "/analytics.jsonl"));
    }
    // The first game is gone: the next start takes the folder.
    auto next = run(args, folder.path());
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.err.find("in use"), std::string::npos) << next.err;
    EXPECT_EQ(next.err.find("not kept"), std::string::npos) << next.err;
    EXPECT_NE(ReadFileText(data() + "/ball-isle.log").find("[app] data folder"), std::string::npos);
    EXPECT_TRUE(platform::CreateSqliteStore(data(), platform::StoreAccess::ReadOnly)->HasKey("FirstOpenTimeV2"));
}

// A store file the game cannot use is left alone, and the run says the progress is not kept
// and why, as the home page tells the player.
TEST_F(BinaryTest, AStoreFileTheGameCannotUseIsNamedAsNotKept) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* said;
    };
    const Case cases[] = {
        {"another program's database",
         [](const std::string& file) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE notes (body TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(db);
         },
         "(progress not kept: foreign)"},
        {"a damaged file",
         [](const std::string& file) { std::ofstream(file) << "these are not the bytes of a database\n"; },
         "(progress not kept: damaged)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder scratch;
        const std::string dir = scratch.path() + "/data";
        std::filesystem::create_directories(dir);
        c.make(dir + "/progress.db");
        const std::string bytes = ReadFileText(dir + "/progress.db");
        auto result = run({"--headless", "--frames", "5", "--data-dir", dir}, scratch.path());
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find(c.said), std::string::npos) << result.out;
        EXPECT_EQ(ReadFileText(dir + "/progress.db"), bytes);
    }
}

// A player's data folder that cannot be written: the game shows the stored progress and says
// nothing is saved; once the folder is writable again the next start saves.
TEST_F(BinaryTest, DataFolderThatCannotBeWrittenShowsTheStoredProgress) {
    if (!player_process::CanBecomePlayer()) GTEST_SKIP() << player_process::CannotBecomePlayer;
    {
        auto store = platform::CreateSqliteStore(data());
        store->SetInt("CurrentCoin", 150);
        store->SetInt("CurrentStage", 7);
    }
    std::filesystem::remove(data() + "/ball-isle.lock");
    chmod(folder.path().c_str(), 0755);  // the player reaches the data folder inside
    chmod(data().c_str(), 0555);
    const std::vector<std::string> args = {"--headless", "--frames", "5", "--data-dir", data(), "--print-progress"};
    RunSettings asPlayer{{}, folder.path()};
    auto locked = run(args, folder.path(), asPlayer);
    ASSERT_EQ(locked.exitCode, 0) << locked.err;
    EXPECT_NE(locked.err.find("nothing will be saved this time"), std::string::npos) << locked.err;
    EXPECT_NE(locked.err.find("(progress not kept: read-only)"), std::string::npos) << locked.err;
    auto printed = nlohmann::json::parse(locked.out, nullptr, false);
    ASSERT_TRUE(printed.is_object()) << locked.out;
    EXPECT_EQ(printed.value("CurrentCoin", 0), 150);
    EXPECT_EQ(printed.value("CurrentStage", 0), 7);
    std::vector<std::string> files;
    for (auto& entry : std::filesystem::directory_iterator(data())) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"progress.db"});  // no journal or index left behind

    chmod(data().c_str(), 0755);
    auto fixed = run(args, folder.path(), asPlayer);
    ASSERT_EQ(fixed.exitCode, 0) << fixed.err;
    EXPECT_EQ(fixed.err.find("[store]"), std::string::npos) << fixed.err;
    EXPECT_EQ(fixed.err.find("not kept"), std::string::npos) << fixed.err;
    auto stored = platform::CreateSqliteStore(data(), platform::StoreAccess::ReadOnly);
    EXPECT_EQ(stored->GetInt("CurrentCoin", 0), 150);
    EXPECT_TRUE(stored->HasKey("FirstOpenTimeV2"));  // written by this start's load
}

}  // namespace
