// The real ball-isle binary on command lines that cannot be honoured, and on the edges of the
// ones that can: refused before anything starts, or run as asked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/BinaryRun.hpp"
#include "tests/support/Files.hpp"
#include "tests/support/TempFolder.hpp"

extern char** environ;

namespace {

// Runs the binary with `args` in this process's environment without its locale variables, plus
// `env`; drawing offscreen and without sound. Output is caught in files of `scratch`.
BinaryRun run(const std::vector<std::string>& args, const std::string& scratch,
              const std::map<std::string, std::string>& env = {}) {
    BinaryRunSettings settings;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        if (name == "LC_ALL" || name == "LC_MESSAGES" || name == "LANG" || name == "DISPLAY" ||
            name.rfind("SDL_", 0) == 0)
            settings.env.emplace_back(name, std::nullopt);
    }
    settings.env.emplace_back("SDL_VIDEODRIVER", "offscreen");
    settings.env.emplace_back("SDL_AUDIODRIVER", "dummy");
    for (const auto& [name, value] : env) settings.env.emplace_back(name, value);
    return RunBinary(BALL_ISLE_BINARY, args, scratch, settings);
}

class FlagsBinaryTest : public ::testing::Test {
protected:
    std::string data() const { return folder.path() + "/data"; }
    TempFolder folder;
};

// Each is refused with exit code 2 and the reason, before a data folder or window is made.
TEST_F(FlagsBinaryTest, WhatTheRunCannotDoIsRefusedBeforeItStarts) {
    struct Case { std::vector<std::string> args; std::string said; };
    const Case cases[] = {
        {{"--headless", "--clock", "0000-01-01T00:00:00+00:00"}, "--clock 0000-01-01T00:00:00+00:00 is too early"},
        {{"--headless", "--clock", "9999-12-31T23:59:59+00:00"},
         "--clock 9999-12-31T23:59:59+00:00 is too late for a run of 600 frames"},
        {{"--headless", "--screenshot", "1:shot.png"}, "--screenshot needs the window"},
        {{"--frames", "5", "--screenshot", "6:shot.png"}, "--screenshot 6:shot.png asks for frame 6, but --frames 5"},
        {{"--headless", "--demo", "balls", "50000000"}, "--demo balls 50000000 is too large (at most 100000 balls"},
        {{"--headless", "--frames", "99999999999999999999"}, "--frames 99999999999999999999 is too large"},
        {{"--port", "9000"}, "--port is a flag of ./play web"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        auto result = run([&] {
            auto args = c.args;
            args.insert(args.end(), {"--data-dir", data()});
            return args;
        }(), folder.path());
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find("ball-isle: " + c.said), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(data()));
    }
}

// The earliest clock taken stores a sign-in date on the first day of year 0000; the next start
// (on the system clock) reads both dates back instead of replacing them.
TEST_F(FlagsBinaryTest, TheEarliestClockStoresDatesTheNextStartReads) {
    auto first = run({"--headless", "--frames", "1", "--data-dir", data(), "--clock", "0000-01-02T00:00:00-12:00"},
                     folder.path());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto next = run({"--headless", "--frames", "1", "--data-dir", data(), "--print-progress"}, folder.path());
    ASSERT_EQ(next.exitCode, 0) << next.err;
    auto stored = nlohmann::json::parse(next.out, nullptr, false);
    ASSERT_TRUE(stored.is_object()) << next.out;
    EXPECT_EQ(stored.value("FirstOpenTimeV2", ""), "\"0000-01-02T00:00:00-12:00\"");
    EXPECT_EQ(stored.value("LastSignTimeV2", ""), "\"0000-01-01T00:00:00-12:00\"");
}

// Frames count from 1 and the last one is drawn, so its picture is written.
TEST_F(FlagsBinaryTest, TheLastFrameCanBePictured) {
    const std::string shot = folder.path() + "/last.png";
    // In the sanitizer build the GL driver's few bytes left at exit have no stack to suppress
    // by (it is unloaded before the report), so the window's run goes without the leak check.
    auto result = run({"--frames", "3", "--screenshot", "3:" + shot, "--demo", "balls", "50", "--data-dir", data()},
                      folder.path(), {{"ASAN_OPTIONS", "detect_leaks=0"}});
    if (result.exitCode == 1 && result.err.find("ball-isle: cannot") != std::string::npos) GTEST_SKIP() << result.err;
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(shot)) << result.out << result.err;
}

// The start-up line names the translation in use, in the terminal and in the log.
TEST_F(FlagsBinaryTest, TheLogNamesTheLanguageInUse) {
    struct Case { std::map<std::string, std::string> env; std::vector<std::string> flags; std::string said; };
    const Case cases[] = {
        {{{"LANG", "C.UTF-8"}}, {}, "language en (English: the system language is not recognised from LANG=C.UTF-8)"},
        {{{"LANG", "C.UTF-8"}}, {"--lang", "ru"}, "language ru (Russian, set by --lang)"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}}, {},
         "language de (German, the system language from LC_ALL=de_DE.UTF-8)"},
        {{}, {}, "language en (English: no system language is set in LC_ALL, LC_MESSAGES or LANG)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        std::vector<std::string> args = {"--headless", "--frames", "1", "--data-dir", data()};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        auto result = run(args, folder.path(), c.env);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
        EXPECT_NE(ReadFileText(data() + "/ball-isle.log").find(c.said), std::string::npos);
    }
}

}  // namespace
