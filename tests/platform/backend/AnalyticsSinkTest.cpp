/*
 * Runs the JSON-lines and console analytics sinks against real files and captured stdout, then
 * checks the text they leave behind. Where a test reads a written file's lines back, its sinks
 * live in inner scopes, so each is destroyed before readLines parses the file into one JSON value
 * per line. Manual clocks make the expected times exact, while the tests that only look at stages,
 * sizes or failures pass a null clock. CapturedLog stands in as the diagnostic log wherever a test
 * must prove that something was, or was not, reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/ConsoleAnalytics.hpp"
#include "platform/backend/JsonLinesAnalytics.hpp"
#include "platform/facilities/DateTime.hpp"
#include "platform/facilities/Log.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

// Parsing runs with exceptions off, so a broken line becomes a discarded value that still counts
// as a line, and the caller can tell which one it was. A file that cannot be opened gives an empty
// vector.
std::vector<nlohmann::json> readLines(const std::string& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

TEST(JsonLinesAnalyticsTest, TimeIsLocalWithItsOffset) {
    using platform::LocalDateTime;
    struct Case { LocalDateTime time; const char* text; };
    // The seventh argument counts tenths of a microsecond and the last is the offset in minutes.
    // So 5000000 prints as ".5" with its trailing zeros dropped, 0 prints no fraction at all, 1
    // keeps its leading zeros as ".0000001", and -330 becomes "-05:30".
    const Case cases[] = {
        {LocalDateTime::FromLocal(2026, 12, 18, 9, 41, 7, 5242311, 60), "2026-12-18T09:41:07.5242311+01:00"},
        {LocalDateTime::FromLocal(2026, 12, 18, 9, 41, 7, 5000000, 60), "2026-12-18T09:41:07.5+01:00"},
        {LocalDateTime::FromLocal(2026, 1, 2, 0, 0, 0, 0, -330), "2026-01-02T00:00:00-05:30"},
        {LocalDateTime::FromLocal(2020, 2, 29, 23, 59, 59, 1, 0), "2020-02-29T23:59:59.0000001+00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::JsonLinesAnalytics::FormatTime(c.time), c.text);
}

TEST(JsonLinesAnalyticsTest, AppendsOneJsonObjectPerLine) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    platform::ManualClock clock(platform::LocalDateTime::FromLocal(2026, 3, 4, 5, 6, 7, 0, 120));
    {
        platform::JsonLinesAnalytics sink(folder.path(), &clock);
        ASSERT_TRUE(sink.IsOpen());
        sink.LogEvent("game_start", {{"stage", "17"}});
        // Moves the time from 05:06:07 to 05:06:08.5, which the user property's line must show.
        clock.Advance(1.5);
        sink.SetUserProperty("zoo_star_level", "1");
        sink.LogEvent("home_page_show", {});
    }
    {
        // A later run adds to the same file.
        platform::JsonLinesAnalytics sink(folder.path(), &clock);
        // The newline in the name has to be written escaped: a raw one would split the record in
        // two and break the count of five lines below. C3 A9 is valid UTF-8 and must survive
        // unchanged, while the byte FF can never occur in UTF-8.
        sink.LogEvent("quote\"and\nnewline", {{"name", "caf\xC3\xA9"}, {"bad", "\xFF"}});
        // Numbers stay numbers: a whole count and a real number of seconds.
        sink.LogEvent("game_finish", {{"ball_cout", 3}, {"stage", "17"}, {"time", 12.5}});
    }
    std::vector<nlohmann::json> lines = readLines(folder.path() + "/analytics.jsonl");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(
                            R"({"time":"2026-03-04T05:06:07+02:00","event":"game_start","attributes":{"stage":"17"}})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(
                            R"({"time":"2026-03-04T05:06:08.5+02:00","user_property":"zoo_star_level","value":"1"})"));
    EXPECT_EQ(lines[2]["event"], "home_page_show");
    // An event without attributes still carries an empty object, not null and not a missing key.
    EXPECT_TRUE(lines[2]["attributes"].is_object() && lines[2]["attributes"].empty());
    EXPECT_EQ(lines[3]["event"], "quote\"and\nnewline");
    EXPECT_EQ(lines[3]["attributes"]["name"], "caf\xC3\xA9");
    EXPECT_TRUE(lines[3]["attributes"]["bad"].is_string()) << "text that is not UTF-8 is replaced, not fatal";
    EXPECT_EQ(lines[4]["attributes"], nlohmann::json::parse(R"({"ball_cout":3,"stage":"17","time":12.5})"));
    // Needed besides the comparison above, because nlohmann::json treats 3 and 3.0 as equal and
    // would let a count written as a real number pass.
    EXPECT_TRUE(lines[4]["attributes"]["ball_cout"].is_number_integer());
}

TEST(JsonLinesAnalyticsTest, AFolderThatCannotBeWrittenDropsReports) {
    TempFolder folder;
    // The parent folders do not exist, so opening fails. The two calls at the end have no result
    // to check; they must simply return without a crash.
    platform::JsonLinesAnalytics sink(folder.path() + "/no/such/folder", nullptr);
    EXPECT_FALSE(sink.IsOpen());
    sink.LogEvent("game_start", {{"stage", "1"}});
    sink.SetUserProperty("zooLevel", "0_1");
}

// Lines of the diagnostic log while it lives.
class CapturedLog {
public:
    CapturedLog() {
        // The callback holds this object's address, so a CapturedLog must stay where it was made
        // until its destructor takes the callback out. Each view is copied into a string, since
        // the text behind it need not outlive the call.
        platform::SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~CapturedLog() { platform::SetLogSink(nullptr); }
    std::vector<std::string> lines;
};

TEST(JsonLinesAnalyticsTest, AFullFileMovesAsideAndOnlyTheLastTwoFilesStay) {
    TempFolder folder;
    const std::string path = folder.path() + "/analytics.jsonl";
    // A line here takes roughly 90 bytes, so a file holds about four and twenty events force
    // several moves.
    const std::uintmax_t limit = 400;
    // Declared ahead of the sinks so that it is destroyed after them and also catches anything
    // they log while closing.
    CapturedLog log;
    {
        platform::JsonLinesAnalytics sink(folder.path(), nullptr, limit);
        for (int i = 0; i < 20; ++i) sink.LogEvent("game_start", {{"stage", i}});
    }
    {
        // The next run goes on from the file's size on disk.
        platform::JsonLinesAnalytics sink(folder.path(), nullptr, limit);
        for (int i = 20; i < 30; ++i) sink.LogEvent("game_start", {{"stage", i}});
    }
    // The two files hold whole lines, each file at most the limit, and together the latest
    // stages in order with none lost at a move.
    std::vector<nlohmann::json> lines = readLines(path + ".1");
    const std::vector<nlohmann::json> current = readLines(path);
    EXPECT_LE(std::filesystem::file_size(path + ".1"), limit);
    EXPECT_LE(std::filesystem::file_size(path), limit);
    ASSERT_FALSE(current.empty());
    // The moved file holds the older lines, so the current ones go after it to keep the stages in
    // order.
    lines.insert(lines.end(), current.begin(), current.end());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_LT(lines.size(), 30u) << "older lines went with the first move";
    // The last stage logged is 29, so the survivors must count up to it without a gap: with 8
    // lines left, first is 22 and the stages must be 22 to 29.
    const int first = 30 - int(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_FALSE(lines[i].is_discarded()) << "line " << i;
        EXPECT_EQ(lines[i]["attributes"]["stage"], first + int(i));
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    // Moving a full file aside is normal work and must not be reported as a problem.
    EXPECT_TRUE(log.lines.empty());
}

TEST(JsonLinesAnalyticsTest, AFailedWriteIsLoggedOnceAndLaterLinesStillTry) {
    TempFolder folder;
    // Every write to the full device fails with "No space left on device".
    std::filesystem::create_symlink("/dev/full", folder.path() + "/analytics.jsonl");
    CapturedLog log;
    // Fifty events come to far more than 200 bytes, so the size limit is in play here as well as
    // the failing writes.
    platform::JsonLinesAnalytics sink(folder.path(), nullptr, 200);
    ASSERT_TRUE(sink.IsOpen());
    for (int i = 0; i < 50; ++i) sink.LogEvent("game_start", {{"stage", i}});
    sink.SetUserProperty("zooLevel", "0_1");
    ASSERT_EQ(log.lines.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the given text.
    EXPECT_EQ(log.lines[0].rfind("[analytics] cannot write " + folder.path() + "/analytics.jsonl (", 0), 0u)
        << log.lines[0];
    EXPECT_NE(log.lines[0].find("No space left on device"), std::string::npos) << log.lines[0];
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/analytics.jsonl.1")) << "a device is never moved aside";
}

TEST(ConsoleAnalyticsTest, PrintsTheSameLineToTheConsole) {
    platform::ManualClock clock(platform::LocalDateTime::FromLocal(2026, 3, 4, 5, 6, 7, 0, 0));
    platform::ConsoleAnalytics sink(&clock);
    testing::internal::CaptureStdout();
    sink.LogEvent("zoo_build_click", {{"name", "0"}, {"status", "build"}});
    sink.SetUserProperty("animalLevel", "2_3");
    std::string out = testing::internal::GetCapturedStdout();
    // Compares raw text rather than parsed JSON, which also pins the "analytics " prefix, the
    // order of the keys and the newline that ends each report.
    EXPECT_EQ(out,
              "analytics {\"time\":\"2026-03-04T05:06:07+00:00\",\"event\":\"zoo_build_click\","
              "\"attributes\":{\"name\":\"0\",\"status\":\"build\"}}\n"
              "analytics {\"time\":\"2026-03-04T05:06:07+00:00\",\"user_property\":\"animalLevel\",\"value\":\"2_3\"}\n");
}

}  // namespace
