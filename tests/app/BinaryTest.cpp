// The real ball-isle binary, run as a player or a support person would run it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/sqlite/SqliteStore.hpp"
#include "tests/support/Files.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

// Runs the binary with `args`, its output caught in files of `scratch`.
RunResult run(const std::vector<std::string>& args, const std::string& scratch) {
    std::string outFile = scratch + "/stdout", errFile = scratch + "/stderr";
    pid_t child = fork();
    if (child == 0) {
        int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(127);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        std::string binary = BALL_ISLE_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copies = args;
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    RunResult result;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = ReadFileText(outFile);
    result.err = ReadFileText(errFile);
    return result;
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
        {{"--headless", "--frames", "1", "--lang", "xx"}, "--lang: 'xx' is not a language code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        auto result = run(c.args, folder.path());
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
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

}  // namespace
