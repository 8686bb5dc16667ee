/*
 * Checks the text forms in which progress is stored, and the zoo table's form, in both directions.
 * Writers are compared with exact text, since saved values must keep the same layout, and readers
 * must give back an equal value. Readers return an optional, so damaged text gives nothing instead
 * of a partly read value. The tests need no record or store and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "progress/StoredForms.hpp"
#include "progress/ZooLvData.hpp"

using namespace progress;  // the stored forms and table readers

using platform::LocalDateTime;

TEST(StoredForms, IntListsAreCompactArrays) {
    EXPECT_EQ(IntListToJson({}), "[]");
    EXPECT_EQ(IntListToJson({6, 5, 1, 4, 3, 2, 0, 7}), "[6,5,1,4,3,2,0,7]");
    // Both ends of the int range must survive; one step further out is rejected, not wrapped.
    EXPECT_EQ(IntListToJson({-1, 2147483647}), "[-1,2147483647]");
    EXPECT_EQ(IntListFromJson("[2147483647,-2147483648]"), (std::vector<int>{2147483647, -2147483648}));
    // Spaces are accepted when reading but never written.
    EXPECT_EQ(IntListFromJson(" [ 1 , 2 ] "), (std::vector<int>{1, 2}));
}

TEST(StoredForms, DoublesUseShortestRoundTripWithPointZero) {
    struct Case { std::vector<double> list; const char* text; };
    const Case cases[] = {
        {{0.0, 12.5}, "[0.0,12.5]"},
        {{1.0}, "[1.0]"},
        {{-3.0}, "[-3.0]"},
        {{0.1}, "[0.1]"},
        {{219876543.1234567}, "[219876543.1234567]"},  // a zoo-clock value with 100-ns detail
        {{220000000.0}, "[220000000.0]"},
        {{}, "[]"},
        // Values where a 17-digit printing (or the JSON library's own) is longer than needed.
        {{221610067.9862241}, "[221610067.9862241]"},  // an idle restart's zoo-clock time
        {{1.0 / 3.0}, "[0.3333333333333333]"},
        {{1e23}, "[1e+23]"},
        {{0.3}, "[0.3]"},
        {{2.0 / 3.0, 0.1 + 0.2}, "[0.6666666666666666,0.30000000000000004]"},
        // The layout at the edges: plain from 1e-4 up to below 1e15, else with an exponent.
        {{1e21}, "[1e+21]"},
        {{1e15, 999999999999999.0}, "[1e+15,999999999999999.0]"},
        {{0.0001, 0.00001}, "[0.0001,1e-05]"},
        {{5e-324}, "[5e-324]"},
        {{2.2250738585072014e-308, 1.7976931348623157e308}, "[2.2250738585072014e-308,1.7976931348623157e+308]"},
        {{-0.0, -221610067.5}, "[-0.0,-221610067.5]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DoubleListToJson(c.list), c.text);
        auto back = DoubleListFromJson(c.text);
        // Stops the test here, because the lines below dereference the result and index it by the
        // expected size.
        ASSERT_TRUE(back.has_value()) << c.text;
        ASSERT_EQ(back->size(), c.list.size());
        for (size_t i = 0; i < c.list.size(); ++i) {
            // Exact equality is meant: the text must give back the very same double, not a near
            // one.
            EXPECT_EQ((*back)[i], c.list[i]) << c.text;
            // -0.0 equals 0.0 under ==, so the sign is compared on its own.
            EXPECT_EQ(std::signbit((*back)[i]), std::signbit(c.list[i])) << c.text;
        }
    }
    EXPECT_EQ(DoubleListFromJson("[1,2.5]"), (std::vector<double>{1.0, 2.5}));  // ints read as doubles
    // The list reader rejects null, so an infinite value cannot be read back from a stored list.
    EXPECT_EQ(DoubleToJson(std::numeric_limits<double>::infinity()), "null");  // JSON has no infinity
}

// Over many zoo-clock times with 100-ns detail: each stored text reads back to the same
// double, and one significant digit fewer never would.
TEST(StoredForms, ZooClockTimesAreWrittenWithTheFewestDigits) {
    // A fixed start value gives the same times on every run, so a failure can be repeated.
    uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        // Unsigned overflow wraps by definition, and the generator relies on it.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits fill a double exactly, giving a fraction from 0 up to but not including
        // 1, scaled to below 400000000.
        double time = double(state >> 11) / double(1ull << 53) * 400000000.0;
        // Keeps seven decimals. The scaled value stays below 4e15, where a double still holds
        // every whole number exactly.
        time = std::round(time * 1e7) / 1e7;
        std::string text = DoubleToJson(time);
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), time) << text;
        // Significant digits: those of the part before any exponent, less leading and
        // trailing zeros (the layout's, as in 0.0001 or 220000000.0).
        std::string significant;
        // Without an exponent, find gives npos and substr takes the whole text; with one, its
        // digits are left out of the count.
        for (char ch : text.substr(0, text.find('e')))
            if (std::isdigit(static_cast<unsigned char>(ch))) significant += ch;
        // For 220000000.0 the digits 2200000000 shrink to 22; for 0.0001 they shrink to 1. A zero
        // leaves nothing, and both erase calls accept that.
        significant.erase(0, significant.find_first_not_of('0'));
        significant.erase(significant.find_last_not_of('0') + 1);
        int digits = int(significant.size());
        // A single digit cannot be shortened, and the precision below would be negative.
        if (digits < 2) continue;
        char fewer[64];
        // %e prints one digit before the point, so a precision of digits - 2 gives one significant
        // digit fewer. 12.5 has three digits and is printed with precision 1 as 1.2e+01, which
        // reads back as 12.
        std::snprintf(fewer, sizeof fewer, "%.*e", digits - 2, time);
        EXPECT_NE(std::strtod(fewer, nullptr), time) << text << " could be " << fewer;
    }
}

TEST(StoredForms, ZooLevelMapHasDecimalMembersInZooOrder) {
    // Given out of order on purpose. Zoo 3 must come before zoo 10, though as text "10" sorts
    // before "3".
    ZooLevelMap map{{10, {1, 1}}, {0, {2, 1}}, {3, {0, 0}}};
    EXPECT_EQ(ZooLevelMapToJson(map), R"({"0":[2,1],"3":[0,0],"10":[1,1]})");
    EXPECT_EQ(ZooLevelMapToJson({}), "{}");
    EXPECT_EQ(ZooLevelMapFromJson(R"({"0":[2,1],"3":[0,0],"10":[1,1]})"), map);
}

TEST(StoredForms, ZooLevelMapReadsTwoLevelsFromAnyArray) {
    // Hand-edited arrays: missing levels read as 0, negative ones as 0, extra numbers are dropped.
    ZooLevelMap expected{{0, {3, 0}}, {1, {0, 0}}, {2, {4, 2}}};
    EXPECT_EQ(ZooLevelMapFromJson(R"({"0":[3],"1":[-2,-7],"2":[4,2,9]})"), expected);
}

TEST(StoredForms, DatesAreQuotedIsoTextWithOffset) {
    struct Case { LocalDateTime time; const char* text; };
    // The last two numbers are 100-ns ticks and the offset in minutes. Trailing zeros of the
    // fraction are dropped, so 5000000 ticks give .5 and 1 tick gives .0000001, while 0 ticks
    // leave out the point as well. An offset of -330 is written -05:30.
    const Case cases[] = {
        {LocalDateTime::FromLocal(2026, 12, 17, 0, 0, 0, 0, 60), R"("2026-12-17T00:00:00+01:00")"},
        {LocalDateTime::FromLocal(2026, 12, 18, 9, 41, 7, 5242311, 60), R"("2026-12-18T09:41:07.5242311+01:00")"},
        {LocalDateTime::FromLocal(2026, 1, 2, 3, 4, 5, 5000000, 0), R"("2026-01-02T03:04:05.5+00:00")"},
        {LocalDateTime::FromLocal(2026, 1, 2, 3, 4, 5, 1, -330), R"("2026-01-02T03:04:05.0000001-05:30")"},
        {LocalDateTime::FromLocal(2024, 2, 29, 23, 59, 59, 0, 840), R"("2024-02-29T23:59:59+14:00")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeToJson(c.time), c.text);
        EXPECT_EQ(DateTimeFromJson(c.text, c.time.offsetMinutes), c.time) << c.text;
    }
}

TEST(StoredForms, DateReadInAnotherOffsetIsTheSameMomentInLocalTime) {
    // Midnight at +01:00 is 23:00 UTC on the day before; 300 minutes less gives 18:00 on December
    // 16.
    auto read = DateTimeFromJson(R"("2026-12-17T00:00:00+01:00")", -300);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->utcTicks, LocalDateTime::FromLocal(2026, 12, 16, 23, 0, 0, 0, 0).utcTicks);
    EXPECT_EQ(read->offsetMinutes, -300);
    auto f = read->LocalFields();
    EXPECT_EQ((std::vector<int>{f.year, f.month, f.day, f.hour, f.minute}), (std::vector<int>{2026, 12, 16, 18, 0}));
    EXPECT_EQ(DateTimeToJson(*read), R"("2026-12-16T18:00:00-05:00")");
    // Z is read as offset zero, though the writer uses +00:00.
    EXPECT_EQ(DateTimeFromJson(R"("2026-12-16T23:00:00Z")", 0)->utcTicks, read->utcTicks);
}

TEST(StoredForms, DamagedTextsReadAsNothing) {
    // One bad element rejects the whole list: fractions, strings, booleans, nested arrays and
    // numbers beyond an int are not converted or skipped.
    for (const char* text : {"", "[1,2", "[1.5]", R"(["1"])", "{}", "[99999999999]", "[-99999999999]", "7", "null",
                             "[1e30]", "[true]", "[[1]]"})
        EXPECT_FALSE(IntListFromJson(text)) << text;
    for (const char* text : {"", R"(["a"])", "[1,", "{}", "0.5", "[null]"})
        EXPECT_FALSE(DoubleListFromJson(text)) << text;
    // Member names must be whole numbers that fit an int, and each value an array of numbers.
    // Short or negative arrays are repaired, but a wrong type is not.
    for (const char* text : {"", "[]", R"({"a":[1,1]})", R"({"0":5})", R"({"0":[1,"x"]})", R"({"99999999999":[1,1]})",
                             R"({"1.5":[1,1]})", R"({"0":[1,1])"})
        EXPECT_FALSE(ZooLevelMapFromJson(text)) << text;
    // The text must match in full, quotes included. 2026 is no leap year, hour 24 is out of range,
    // a point needs one to seven digits after it, the offset is required, and even a blank before
    // the closing quote is refused.
    for (const char* text : {"", "2026-12-17T00:00:00+01:00", R"("2026-12-17")", R"("2026-13-01T00:00:00+01:00")",
                             R"("2026-02-29T00:00:00+01:00")", R"("2026-12-17T24:00:00+01:00")",
                             R"("2026-12-17T00:00:00.+01:00")", R"("2026-12-17T00:00:00.12345678+01:00")",
                             R"("2026-12-17T00:00:00")", R"("2026-12-17T00:00:00+15:00")",
                             R"("2026-12-17T00:00:00+01:00 ")", "17", R"("2026-12-17T00:00:00+01:00)"})
        EXPECT_FALSE(DateTimeFromJson(text, 60)) << text;
}

TEST(StoredForms, DeeplyNestedTextIsRejectedWithoutCrashing) {
    // Parsing that recursed once per bracket could exhaust the stack at this depth.
    std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_FALSE(IntListFromJson(deep));
    EXPECT_FALSE(ZooLevelMapFromJson(std::string(200000, '{')));
}

TEST(ZooLvDataForm, WritesZooLvBeforeAnimalLv) {
    // The second zoo has no animal levels, which is valid and is written as an empty array.
    std::vector<ZooLvData> table{{{{100, 5}, {200, 6}}, {1, 2, 3, 4, 5}}, {{{50, 1}}, {}}};
    // A default nlohmann::json object sorts its members by name and would put animalLv first, so
    // the writer has to keep this order itself.
    const char* text = R"([{"zooLv":[[100,5],[200,6]],"animalLv":[1,2,3,4,5]},{"zooLv":[[50,1]],"animalLv":[]}])";
    EXPECT_EQ(ZooLvDataLstToJson(table), text);
    EXPECT_EQ(ParseZooLvDataLst(text), table);
    EXPECT_EQ(ZooLvDataLstToJson({}), "[]");
    // Member order in the resource does not matter when reading.
    EXPECT_EQ(ParseZooLvDataLst(R"([{"animalLv":[1],"zooLv":[[7,8]]}])"),
              (std::vector<ZooLvData>{{{{7, 8}}, {1}}}));
}

TEST(ZooLvDataForm, RejectsTablesThatAreNotTheForm) {
    // Both members are required, each zooLv entry must be a pair, and the numbers must be ints:
    // 1.5 and 1e12 are refused. One bad zoo rejects the whole table.
    for (const char* text : {"", "{}", R"([{"zooLv":[[100,5]]}])", R"([{"zooLv":[[100]],"animalLv":[]}])",
                             R"([{"zooLv":[100,5],"animalLv":[]}])", R"([{"zooLv":[[100,5]],"animalLv":[1.5]}])",
                             R"([{"zooLv":[[1e12,5]],"animalLv":[]}])", R"([5])", R"([{"zooLv":[[1,2]],"animalLv":[1])"})
        EXPECT_FALSE(ParseZooLvDataLst(text)) << text;
}
