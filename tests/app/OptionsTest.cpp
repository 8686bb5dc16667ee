/*
 * Checks how a list of command-line arguments becomes either a filled Options value or one error
 * message. The tests run tables of cases through ParseOptions, whose result carries both: an empty
 * error means the arguments were accepted and the options count, and otherwise the message is
 * compared in full. One table covers accepted input, one refused input, and the clock's table
 * mixes both because its limits depend on how long the run lasts. The last test holds the usage
 * text to the same limits as the parser. The cases share no state of their own, so a new one can
 * go anywhere in its table.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/Options.hpp"
#include "platform/web/PageOptions.hpp"

using app::Options;
using app::ParseOptions;
using app::VideoMode;

namespace {

// One accepted command line and the look at its result. The check is a function and not an
// expected Options value, so a case names just the fields its flags touch.
struct AcceptCase {
    // Starts at the first real argument, without the program's name: a leading bare word would be
    // refused as an unexpected argument, like 'stray' in the table of refusals.
    std::vector<std::string> args;
    // Must return void, because a failing ASSERT_ macro inside it leaves by a plain return. That
    // return ends this one check and not the test, so the later cases still run.
    std::function<void(const Options&)> check;
};

TEST(OptionsTest, AcceptsEveryFlag) {
    // Both spellings of a value are mixed on purpose across the rows, "--flag value" and
    // "--flag=value". When --frames comes twice the last one wins: 5 and then 7 gives 7.
    const AcceptCase cases[] = {
        {{}, [](const Options& o) {
             EXPECT_FALSE(o.headless);
             // No --frames is a different thing from --frames 0: a headless run without the flag
             // lasts 600 frames, while 0 ends the run after frame 0.
             EXPECT_FALSE(o.frames);
             // Every number from 0 to 4294967295 is an accepted seed, as the cases below show at
             // both ends, so no number is left over to stand for "no seed given".
             EXPECT_FALSE(o.seed);
             EXPECT_FALSE(o.clock);
             EXPECT_EQ(o.dataDir, "");
             // The screenshot tests of the whole program pass no --window and expect pictures of
             // 540 by 960, with pixel positions to match, so a new default has to be carried over
             // to them.
             EXPECT_EQ(o.windowWidth, 540);
             EXPECT_EQ(o.windowHeight, 960);
             EXPECT_EQ(o.video, VideoMode::Always);
             // Zero means that no demo was asked for. It cannot come from the flag, since --demo
             // balls 0 is refused as too small.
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
             // Stops this check when no clock was stored, because the next lines reach through it
             // with ->.
             ASSERT_TRUE(o.clock);
             // The offset is kept in minutes: +01:00 is 1 * 60 = 60.
             EXPECT_EQ(o.clock->offsetMinutes, 60);
             // The hour must be the local one as typed. The same moment is 08:41:07 in UTC, so an
             // 8 here would mean the offset was lost or applied twice.
             EXPECT_EQ(o.clock->LocalFields().hour, 9);
         }},
        {{"--lang", "zh-tw"}, [](const Options& o) { EXPECT_EQ(o.lang, "zh-tw"); }},
        {{"--window", "1080x1920", "--fullscreen"}, [](const Options& o) {
             // The number before the x is the width. The two numbers differ, so a swap of width
             // and height would show.
             EXPECT_EQ(o.windowWidth, 1080);
             EXPECT_EQ(o.windowHeight, 1920);
             EXPECT_TRUE(o.fullscreen);
         }},
        {{"--screenshot", "1:a.png", "--screenshot=60:/tmp/x:y.png"}, [](const Options& o) {
             // Only the first colon divides frame from path: 60:/tmp/x:y.png gives frame 60 and
             // the path /tmp/x:y.png. A repeated --screenshot adds to the list in the order given,
             // unlike a repeated --frames, which replaces.
             EXPECT_EQ(o.screenshots, (std::vector<app::ScreenshotRequest>{{1, "a.png"}, {60, "/tmp/x:y.png"}}));
         }},
        {{"--demo", "balls", "3000"}, [](const Options& o) { EXPECT_EQ(o.demoBalls, 3000); }},
        {{"--video", "never"}, [](const Options& o) { EXPECT_EQ(o.video, VideoMode::Never); }},
        {{"--video=random"}, [](const Options& o) { EXPECT_EQ(o.video, VideoMode::Random); }},
        {{"--demo", "balls", "100000"}, [](const Options& o) { EXPECT_EQ(o.demoBalls, platform::PageOptions::MaxDemoBalls); }},
        {{"--window=1x16384"}, [](const Options& o) {
             // One case holds both ends of the allowed side, 1 and 16384. The values just outside,
             // a width of 0 and a height of 16385, are in the table of refusals.
             EXPECT_EQ(o.windowWidth, 1);
             EXPECT_EQ(o.windowHeight, 16384);
         }},
        {{"--frames", "2147483647"}, [](const Options& o) { EXPECT_EQ(o.frames, 2147483647); }},
        {{"--frames", "007"}, [](const Options& o) { EXPECT_EQ(o.frames, 7); }},
        // The last frame may be pictured; without --frames the window runs to the last picture.
        {{"--frames", "10", "--screenshot", "10:a.png"}, [](const Options& o) { EXPECT_EQ(o.screenshots.size(), 1u); }},
        {{"--screenshot", "5000:a.png"}, [](const Options& o) { EXPECT_EQ(o.screenshots.size(), 1u); }},
        {{"--headless", "--window", "1080x1920"}, [](const Options& o) { EXPECT_EQ(o.windowWidth, 1080); }},
        // A value that starts with "--" only when attached.
        {{"--data-dir=--odd"}, [](const Options& o) { EXPECT_EQ(o.dataDir, "--odd"); }},
        {{"--frames", "-0"}, [](const Options& o) { EXPECT_EQ(o.frames, 0); }},
        {{"--print-progress"}, [](const Options& o) { EXPECT_TRUE(o.printProgress); }},
        {{"--headless", "--autoplay"}, [](const Options& o) {
             EXPECT_TRUE(o.autoplay);
             // With --autoplay alone, neither the number of levels nor the share of misses is set,
             // so the run can tell "not given" from a value the user chose.
             EXPECT_FALSE(o.autoplayLevels);
             EXPECT_FALSE(o.autoplayMiss);
         }},
        {{"--autoplay", "--autoplay-levels", "40", "--autoplay-miss=0.5"}, [](const Options& o) {
             EXPECT_EQ(o.autoplayLevels, 40);
             // 0.5 has an exact binary form, so plain equality is enough without a tolerance; the
             // same goes for the shares 0 and 1 below.
             EXPECT_EQ(o.autoplayMiss, 0.5);
         }},
        {{"--autoplay", "--autoplay-miss", "0", "--autoplay-levels=1"}, [](const Options& o) {
             // Both ends of the share are allowed, 0 here and 1 in the next case, while -0.1 and
             // 1.5 are refused.
             EXPECT_EQ(o.autoplayMiss, 0.0);
             // The smallest number of levels: 0 is refused. This flag comes after the miss flag
             // here and before it in the case above, so their order must not matter.
             EXPECT_EQ(o.autoplayLevels, 1);
         }},
        {{"--autoplay", "--autoplay-miss", "1"}, [](const Options& o) { EXPECT_EQ(o.autoplayMiss, 1.0); }},
        // The bot's run has no planned length: a screenshot at any frame may come.
        {{"--autoplay", "--screenshot", "90000:a.png"}, [](const Options& o) { EXPECT_EQ(o.screenshots.size(), 1u); }},
        {{"-h"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"--headless", "--screenshot", "1:a.png", "--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        // Lasts to the end of this round of the loop, so a failure inside the case's own check is
        // also reported with its command line.
        SCOPED_TRACE(line);
        auto parsed = ParseOptions(c.args);
        // An EXPECT and not an ASSERT: after an unwanted error the field checks and the remaining
        // cases still run, and one run of the test shows every broken case.
        EXPECT_EQ(parsed.error, "");
        c.check(parsed.options);
    }
}

// The whole message is compared, so a number out of range cannot pass as "not a number".
TEST(OptionsTest, RejectsBadInputNamingTheFlag) {
    // Here just the error counts; what the options hold after a refusal is not promised by this
    // test.
    struct RejectCase { std::vector<std::string> args; std::string error; };
    // The form of a number is judged before its range, and digits too many for any integer type
    // still count as a number: 99999999999999999999 is "too large", with a minus it is "too
    // small", and with an x behind it is not a whole number. A size is judged width first:
    // 0x99999999999999999999 has both sides out of range, and the message names the width.
    const RejectCase cases[] = {
        {{"--bogus"}, "unknown flag '--bogus'"},
        {{"stray"}, "unexpected argument 'stray' (flags start with --)"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "12abc"}, "--frames needs a whole number of frames, 0 or more (got '12abc')"},
        {{"--frames", ""}, "--frames needs a whole number of frames, 0 or more (got '')"},
        {{"--frames", "-"}, "--frames needs a whole number of frames, 0 or more (got '-')"},
        {{"--frames", "+5"}, "--frames needs a whole number of frames, 0 or more (got '+5')"},
        {{"--frames", "99999999999999999999x"}, "--frames needs a whole number of frames, 0 or more (got '99999999999999999999x')"},
        {{"--frames", "-1"}, "--frames -1 is too small (at least 0 frames)"},
        {{"--frames", "2147483648"}, "--frames 2147483648 is too large (at most 2147483647 frames)"},
        {{"--frames", "99999999999999999999"}, "--frames 99999999999999999999 is too large (at most 2147483647 frames)"},
        {{"--frames", "-99999999999999999999"}, "--frames -99999999999999999999 is too small (at least 0 frames)"},
        {{"--frames", "--headless"}, "--frames needs a value, but the next argument is the flag '--headless'"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value, but the next argument is the flag '--headless'"},
        {{"--seed", "4294967296"}, "--seed 4294967296 is too large (at most 4294967295)"},
        {{"--seed", "-3"}, "--seed -3 is too small (at least 0)"},
        {{"--seed", "0x10"}, "--seed needs a whole number from 0 to 4294967295 (got '0x10')"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--clock", "2026-12-18T09:41:07"},
         "--clock needs a local date-time with offset, like 2026-12-18T09:41:07+01:00 (got '2026-12-18T09:41:07')"},
        {{"--clock", "tomorrow"}, "--clock needs a local date-time with offset, like 2026-12-18T09:41:07+01:00 (got 'tomorrow')"},
        {{"--lang", ""}, "--lang needs a language code, like ru or zh-tw"},
        {{"--lang", "xx"}, "--lang 'xx' is not a language code the game knows (en, ru, zh-tw, pt, ...)"},
        {{"--lang", "RU"}, "--lang 'RU' is not a language code the game knows (en, ru, zh-tw, pt, ...)"},
        {{"--window", "540"}, "--window needs WIDTHxHEIGHT in pixels, like 540x960 (got '540')"},
        {{"--window", "540x"}, "--window needs WIDTHxHEIGHT in pixels, like 540x960 (got '540x')"},
        {{"--window", "0x99999999999999999999"}, "--window 0x99999999999999999999: the width is too small (at least 1 pixel)"},
        {{"--window", "540x16385"}, "--window 540x16385: the height is too large (at most 16384 pixels)"},
        {{"--screenshot", "shot.png"}, "--screenshot needs FRAME:PATH, like 60:shot.png, frames from 1 (got 'shot.png')"},
        {{"--screenshot", "10:"}, "--screenshot needs FRAME:PATH, like 60:shot.png, frames from 1 (got '10:')"},
        {{"--screenshot", "0:a.png"}, "--screenshot 0:a.png: the frame is too small (at least 1, frames count from 1)"},
        {{"--screenshot", "99999999999:a.png"},
         "--screenshot 99999999999:a.png: the frame is too large (at most 2147483647, frames count from 1)"},
        {{"--demo", "cubes", "3"}, "--demo needs 'balls N', like --demo balls 3000"},
        {{"--demo", "balls"}, "--demo needs a number of balls, 1 or more, like --demo balls 3000"},
        {{"--demo", "balls", "many"}, "--demo needs a number of balls, 1 or more, like --demo balls 3000"},
        {{"--demo", "balls", "0"}, "--demo balls 0 is too small (at least 1 ball)"},
        {{"--demo", "balls", "100001"}, "--demo balls 100001 is too large (at most 100000 balls, as on the browser page)"},
        {{"--demo", "balls", "50000000"}, "--demo balls 50000000 is too large (at most 100000 balls, as on the browser page)"},
        {{"--video", "sometimes"}, "--video needs always, never or random (got 'sometimes')"},
        {{"--port", "8000"}, "--port is a flag of ./play web (the browser page's server), not of the game: run ./play web --port N"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--autoplay", "--autoplay-levels", "0"}, "--autoplay-levels 0 is too small (at least 1 level)"},
        {{"--autoplay", "--autoplay-levels", "100001"}, "--autoplay-levels 100001 is too large (at most 100000 levels)"},
        {{"--autoplay", "--autoplay-levels", "ten"}, "--autoplay-levels needs a whole number of levels, 1 or more (got 'ten')"},
        {{"--autoplay", "--autoplay-miss", "1.5"}, "--autoplay-miss needs a share from 0 to 1, like 0.5 (got '1.5')"},
        {{"--autoplay", "--autoplay-miss", "-0.1"}, "--autoplay-miss needs a share from 0 to 1, like 0.5 (got '-0.1')"},
        {{"--autoplay", "--autoplay-miss", "half"}, "--autoplay-miss needs a share from 0 to 1, like 0.5 (got 'half')"},
        {{"--autoplay", "--autoplay-miss", "nan"}, "--autoplay-miss needs a share from 0 to 1, like 0.5 (got 'nan')"},
        {{"--autoplay", "--autoplay-miss="}, "--autoplay-miss needs a share from 0 to 1, like 0.5 (got '')"},
        {{"--headless", "--autoplay-levels", "6"}, "--autoplay-levels sets the bot's levels: add --autoplay"},
        {{"--autoplay-miss", "0.5"}, "--autoplay-miss sets the bot's misses: add --autoplay"},
        {{"--autoplay", "--demo", "balls", "10"}, "--autoplay plays the game: the --demo scene has nothing to play"},
        {{"--headless", "--frames", "10", "--nope"}, "unknown flag '--nope'"},
        // What the run could not do, refused before it starts.
        {{"--headless", "--screenshot", "1:a.png"}, "--screenshot needs the window: with --headless nothing is drawn"},
        {{"--screenshot", "1:a.png", "--headless"}, "--screenshot needs the window: with --headless nothing is drawn"},
        {{"--headless", "--fullscreen"}, "--fullscreen needs the window: --headless has none"},
        {{"--frames", "10", "--screenshot", "5:a.png", "--screenshot", "11:b.png"},
         "--screenshot 11:b.png asks for frame 11, but --frames 10 ends the run after frame 10"},
        {{"--frames", "0", "--screenshot", "1:a.png"},
         "--screenshot 1:a.png asks for frame 1, but --frames 0 ends the run after frame 0"},
    };
    for (const auto& c : cases) {
        std::string line;
        // The joined line is only for the reader of a failure. ParseOptions gets the separate
        // arguments, so an empty one, which shows here as a double space, still reaches it as an
        // argument.
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(ParseOptions(c.args).error, c.error);
    }
}

// Dates derived from the clock are stored with four-digit years: the first start stores the day
// before the clock's local date as the last sign-in, and the clock moves one second every 60
// frames. A clock that would take either out of the years 0000 to 9999 is refused.
TEST(OptionsTest, ClockKeepsEveryStoredDateReadable) {
    // The common tail of the "too early" messages, put after the flag and the clock as typed. The
    // limit is January 2 because the day before it, 0000-01-01, is the first date that can be
    // stored. Local time decides: 0000-01-01T23:59:59.9999999-12:00 is already January 2 in UTC
    // and is still refused, while 0000-01-02T00:00:00+14:00 is January 1 in UTC and passes.
    const std::string tooEarly = " is too early: the progress keeps dates of the years 0000 to 9999, and the first "
                                 "start also stores the day before as the last sign-in, so the earliest clock is "
                                 "0000-01-02T00:00:00";
    // An empty error marks a clock that must be accepted, which lets both sides of an edge stand
    // next to each other in one table.
    struct Case { std::vector<std::string> args; std::string error; };
    // The latest start is the last storable moment less frames / 60 seconds. For 600 frames that
    // is 59.9999999 - 10 = 49.9999999, accepted, and one step of 0.0000001 later is refused. A
    // length that does not divide evenly is rounded towards the earlier start: 61 frames last
    // 1.01666... seconds, which leaves 58.98333323..., and the message offers 58.9833332. A window
    // run that ends with its last picture counts that frame: 120 frames are 2 seconds, so
    // 57.9999999.
    const Case cases[] = {
        // The lower edge, in local time at the clock's own offset.
        {{"--clock", "0000-01-02T00:00:00+00:00"}, ""},
        {{"--clock", "0000-01-02T00:00:00+14:00"}, ""},
        {{"--clock", "0000-01-02T00:00:00-12:00"}, ""},
        {{"--clock", "0000-01-01T00:00:00+00:00"}, "--clock 0000-01-01T00:00:00+00:00" + tooEarly},
        {{"--clock", "0000-01-01T23:59:59.9999999-12:00"}, "--clock 0000-01-01T23:59:59.9999999-12:00" + tooEarly},
        // The upper edge: a headless run lasts --frames (600 without it) at 60 a second.
        {{"--headless", "--clock", "9999-12-31T23:59:49.9999999+00:00"}, ""},
        {{"--headless", "--clock", "9999-12-31T23:59:50+00:00"},
         "--clock 9999-12-31T23:59:50+00:00 is too late for a run of 600 frames: the clock moves with the frames "
         "and would pass 9999-12-31T23:59:59.9999999+00:00, the last moment the progress can store; start it at "
         "9999-12-31T23:59:49.9999999+00:00 or earlier, or run fewer frames"},
        {{"--headless", "--frames", "60", "--clock", "9999-12-31T23:59:58.9999999+05:30"}, ""},
        {{"--headless", "--frames", "60", "--clock", "9999-12-31T23:59:59+05:30"},
         "--clock 9999-12-31T23:59:59+05:30 is too late for a run of 60 frames: the clock moves with the frames "
         "and would pass 9999-12-31T23:59:59.9999999+05:30, the last moment the progress can store; start it at "
         "9999-12-31T23:59:58.9999999+05:30 or earlier, or run fewer frames"},
        {{"--headless", "--frames", "0", "--clock", "9999-12-31T23:59:59.9999999-12:00"}, ""},
        // The window's run is known with --frames, or when it closes after its last picture.
        {{"--frames", "60", "--clock", "9999-12-31T23:59:58.9999999+00:00"}, ""},
        {{"--frames", "61", "--clock", "9999-12-31T23:59:58.9999999+00:00"},
         "--clock 9999-12-31T23:59:58.9999999+00:00 is too late for a run of 61 frames: the clock moves with the "
         "frames and would pass 9999-12-31T23:59:59.9999999+00:00, the last moment the progress can store; start "
         "it at 9999-12-31T23:59:58.9833332+00:00 or earlier, or run fewer frames"},
        {{"--screenshot", "120:a.png", "--clock", "9999-12-31T23:59:58+00:00"},
         "--clock 9999-12-31T23:59:58+00:00 is too late for a run of 120 frames: the clock moves with the frames "
         "and would pass 9999-12-31T23:59:59.9999999+00:00, the last moment the progress can store; start it at "
         "9999-12-31T23:59:57.9999999+00:00 or earlier, or run fewer frames"},
        // An open-ended window run is let through: its clock stops at the last moment instead.
        {{"--clock", "9999-12-31T23:59:59.9999999+14:00"}, ""},
        // The order of the flags does not matter.
        {{"--clock", "9999-12-31T23:59:59+00:00", "--frames", "60", "--headless"},
         "--clock 9999-12-31T23:59:59+00:00 is too late for a run of 60 frames: the clock moves with the frames "
         "and would pass 9999-12-31T23:59:59.9999999+00:00, the last moment the progress can store; start it at "
         "9999-12-31T23:59:58.9999999+00:00 or earlier, or run fewer frames"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        auto parsed = ParseOptions(c.args);
        EXPECT_EQ(parsed.error, c.error);
        // An accepted clock must also be stored; without this look, a parser that ignored --clock
        // would pass every case with an empty error.
        if (c.error.empty()) {
            EXPECT_TRUE(parsed.options.clock);
        }
    }
}

// The list of flags is written by hand, so a new flag is covered only once its name is added here.
TEST(OptionsTest, UsageNamesEveryFlag) {
    std::string usage = app::UsageText();
    for (const char* flag : {"--headless", "--frames", "--data-dir", "--seed", "--clock", "--lang", "--video",
                             "--print-progress", "--help", "--window", "--fullscreen", "--screenshot", "--demo"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    // The text is plain so ./play can show it unbuilt; it must still say the limits the flags keep.
    EXPECT_NE(usage.find("1 to " + std::to_string(platform::PageOptions::MaxDemoBalls) + ")"), std::string::npos);
    // The limit is tried on both sides, 16384 accepted and 16385 refused, and then looked for in
    // the text. Whoever moves it in the parser must change the usage text and these three lines
    // together.
    EXPECT_EQ(ParseOptions({"--window", "16384x100"}).error, "") << "the window limit the help names";
    EXPECT_NE(ParseOptions({"--window", "16385x100"}).error, "") << "the window limit the help names";
    // The number is spelled out here, whereas the demo's limit above is built from MaxDemoBalls
    // and follows that constant.
    EXPECT_NE(usage.find("1 to 16384 a side"), std::string::npos);
}

}  // namespace
