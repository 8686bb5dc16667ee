#include <gtest/gtest.h>

#include <functional>

#include "app/Options.hpp"

using app::Options;
using app::ParseOptions;
using app::VideoMode;

namespace {

struct AcceptCase {
    std::vector<std::string> args;
    std::function<void(const Options&)> check;
};

TEST(OptionsTest, AcceptsEveryFlag) {
    const AcceptCase cases[] = {
        {{}, [](const Options& o) {
             EXPECT_FALSE(o.headless);
             EXPECT_FALSE(o.frames);
             EXPECT_FALSE(o.seed);
             EXPECT_FALSE(o.clock);
             EXPECT_EQ(o.dataDir, "");
             EXPECT_EQ(o.windowWidth, 540);
             EXPECT_EQ(o.windowHeight, 960);
             EXPECT_EQ(o.video, VideoMode::Always);
             EXPECT_EQ(o.port, 8000);
             EXPECT_EQ(o.demoBalls, 0);
         }},
        {{"--headless", "--frames", "1000", "--data-dir", "/tmp/d"}, [](const Options& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 1000);
             EXPECT_EQ(o.dataDir, "/tmp/d");
         }},
        {{"--frames=0"}, [](const Options& o) { EXPECT_EQ(o.frames, 0); }},
        {{"--frames", "5", "--frames", "7"}, [](const Options& o) { EXPECT_EQ(o.frames, 7); }},
        {{"--seed", "0"}, [](const Options& o) { EXPECT_EQ(o.seed, 0u); }},
        {{"--seed=4294967295"}, [](const Options& o) { EXPECT_EQ(o.seed, 4294967295u); }},
        {{"--clock", "2026-12-18T09:41:07+01:00"}, [](const Options& o) {
             ASSERT_TRUE(o.clock);
             EXPECT_EQ(o.clock->offsetMinutes, 60);
             EXPECT_EQ(o.clock->LocalFields().hour, 9);
         }},
        {{"--lang", "zh-tw"}, [](const Options& o) { EXPECT_EQ(o.lang, "zh-tw"); }},
        {{"--window", "1080x1920", "--fullscreen"}, [](const Options& o) {
             EXPECT_EQ(o.windowWidth, 1080);
             EXPECT_EQ(o.windowHeight, 1920);
             EXPECT_TRUE(o.fullscreen);
         }},
        {{"--screenshot", "1:a.png", "--screenshot=60:/tmp/x:y.png"}, [](const Options& o) {
             EXPECT_EQ(o.screenshots, (std::vector<app::ScreenshotRequest>{{1, "a.png"}, {60, "/tmp/x:y.png"}}));
         }},
        {{"--demo", "balls", "3000"}, [](const Options& o) { EXPECT_EQ(o.demoBalls, 3000); }},
        {{"--video", "never"}, [](const Options& o) { EXPECT_EQ(o.video, VideoMode::Never); }},
        {{"--video=random"}, [](const Options& o) { EXPECT_EQ(o.video, VideoMode::Random); }},
        {{"--port", "65535"}, [](const Options& o) { EXPECT_EQ(o.port, 65535); }},
        {{"--print-progress"}, [](const Options& o) { EXPECT_TRUE(o.printProgress); }},
        {{"-h"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        auto parsed = ParseOptions(c.args);
        EXPECT_EQ(parsed.error, "");
        c.check(parsed.options);
    }
}

TEST(OptionsTest, RejectsBadInputNamingTheFlag) {
    struct RejectCase { std::vector<std::string> args; std::string errorStart; };
    const RejectCase cases[] = {
        {{"--bogus"}, "unknown flag '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frames", "12abc"}, "--frames needs a whole number"},
        {{"--frames", "99999999999"}, "--frames needs a whole number"},
        {{"--frames", ""}, "--frames needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--clock", "2026-12-18T09:41:07"}, "--clock needs a local date-time"},
        {{"--clock", "tomorrow"}, "--clock needs a local date-time"},
        {{"--lang", ""}, "--lang needs a language code"},
        {{"--window", "540"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "540x"}, "--window needs WIDTHxHEIGHT"},
        {{"--screenshot", "shot.png"}, "--screenshot needs FRAME:PATH"},
        {{"--screenshot", "10:"}, "--screenshot needs FRAME:PATH"},
        {{"--screenshot", "0:a.png"}, "--screenshot needs FRAME:PATH"},
        {{"--demo", "cubes", "3"}, "--demo needs 'balls N'"},
        {{"--demo", "balls"}, "--demo needs a number of balls"},
        {{"--demo", "balls", "0"}, "--demo needs a number of balls"},
        {{"--video", "sometimes"}, "--video needs always, never or random"},
        {{"--port", "0"}, "--port needs a port number"},
        {{"--port", "70000"}, "--port needs a port number"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "--frames", "10", "--nope"}, "unknown flag '--nope'"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        auto parsed = ParseOptions(c.args);
        EXPECT_EQ(parsed.error.rfind(c.errorStart, 0), 0u) << parsed.error;
    }
}

TEST(OptionsTest, UsageNamesEveryFlag) {
    std::string usage = app::UsageText();
    for (const char* flag : {"--headless", "--frames", "--data-dir", "--seed", "--clock", "--lang", "--video",
                             "--print-progress", "--help", "--window", "--fullscreen", "--screenshot", "--demo",
                             "--port"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
