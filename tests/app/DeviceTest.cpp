/*
 * Checks how locale names, date-time texts and a settable clock behave at their edges. The
 * language and parsing cases are rows of tables walked by one loop, and a failure prints the row
 * it came from. The date-time tests lean on each other: the parser is held against FromLocal, the
 * formatter against the parser, and the clock against the latest moment that can be stored. The
 * locale-variable test alone changes state outside itself, the process environment, so it saves
 * the variables first and restores them last.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/facilities/Device.hpp"

using platform::LanguageFromLocale;
using platform::LocalDateTime;
using platform::ParseIsoDateTime;

namespace {

// The rows pin what counts in a locale name: the language part in either case, with "_" or "-"
// before the region, while a codeset after "." or a modifier after "@" changes nothing. Chinese
// also depends on the region or script: zh_TW and zh-Hant are traditional, zh_CN and zh-Hans-CN
// simplified, and a bare zh stays plain Chinese.
TEST(DeviceTest, LanguageFromLocale) {
    struct Case { const char* locale; const char* language; };
    const Case cases[] = {
        {"ru_RU.UTF-8", "Russian"},
        {"zh_TW", "ChineseTraditional"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK.Big5-HKSCS", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"zh_CN", "ChineseSimplified"},
        {"zh_SG.GB2312", "ChineseSimplified"},
        {"zh-Hans-CN", "ChineseSimplified"},
        {"zh", "Chinese"},
        {"pt_BR", "Portuguese"},
        {"pt_PT.UTF-8", "Portuguese"},
        {"en_US.UTF-8", "English"},
        {"de-AT", "German"},
        {"FR_fr", "French"},
        {"es_ES@euro", "Spanish"},
        {"he_IL.UTF-8", "Hebrew"},
        {"iw_IL", "Hebrew"},
        {"id_ID", "Indonesian"},
        {"be_BY.UTF-8", "Belarusian"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"uk_UA", "Ukrainian"},
        {"ja_JP.eucJP", "Japanese"},
        {"C", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"xx_YY", "Unknown"},
        {"tlh", "Unknown"},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
}

// The first of LC_ALL, LC_MESSAGES, LANG that is set and not empty decides; the log names it.
TEST(DeviceTest, SystemLanguageFollowsTheLocaleVariablesInOrder) {
    // A null pointer stands for a variable that is not set at all. A value that names no known
    // language still decides: with LANG=C.UTF-8 the language is Unknown, yet the setting is
    // reported.
    struct Case { const char* all; const char* messages; const char* lang; const char* language; const char* setting; };
    const Case cases[] = {
        {"ru_RU.UTF-8", "de_DE", "fr_FR", "Russian", "LC_ALL=ru_RU.UTF-8"},
        {nullptr, "de_DE", "fr_FR", "German", "LC_MESSAGES=de_DE"},
        {"", "de_DE", "fr_FR", "German", "LC_MESSAGES=de_DE"},
        {nullptr, nullptr, "zh_TW.UTF-8", "ChineseTraditional", "LANG=zh_TW.UTF-8"},
        {nullptr, "", "pt_BR", "Portuguese", "LANG=pt_BR"},
        {nullptr, nullptr, nullptr, "Unknown", ""},
        {nullptr, nullptr, "C.UTF-8", "Unknown", "LANG=C.UTF-8"},
    };
    // Same order as the fields gathered into `values` below, because the loops pair names and
    // values by index.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The optional keeps "not set" apart from "set to empty", so the restore is exact. The text is
    // copied because a later setenv may invalidate the pointer getenv returned.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    for (const auto& c : cases) {
        const char* values[] = {c.all, c.messages, c.lang};
        for (int i = 0; i < 3; ++i) {
            // Unsetting matters as much as setting: without it the second row would still see
            // LC_ALL=ru_RU.UTF-8 from the first and answer Russian instead of German.
            if (values[i]) setenv(names[i], values[i], 1); else unsetenv(names[i]);
        }
        // Unset variables show as "-", since a std::string cannot be built from a null pointer.
        SCOPED_TRACE(std::string(c.all ? c.all : "-") + " " + (c.messages ? c.messages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        // EXPECT rather than ASSERT, so a failing row does not leave the test before the
        // environment is restored.
        EXPECT_EQ(platform::SystemLanguage(), c.language);
        EXPECT_EQ(platform::SystemLocaleSetting(), c.setting);
    }
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) setenv(names[i], saved[i]->c_str(), 1); else unsetenv(names[i]);
    }
}

TEST(DeviceTest, ParsesLocalDateTimes) {
    // Ticks are the fraction of the second in units of 100 ns, and the offset is in minutes. So
    // ".5" is 5000000 ticks and ".0000001" is 1, while "-05:30" is -(5 * 60 + 30) = -330: the sign
    // covers the minutes too.
    struct Case { const char* text; int year, month, day, hour, minute, second; int64_t ticks; int offset; };
    const Case cases[] = {
        {"2026-12-18T09:41:07+01:00", 2026, 12, 18, 9, 41, 7, 0, 60},
        {"2026-12-18T09:41:07.5242311+01:00", 2026, 12, 18, 9, 41, 7, 5242311, 60},
        {"2026-12-18T09:41:07.5+01:00", 2026, 12, 18, 9, 41, 7, 5000000, 60},
        {"2026-12-18T09:41:07.0000001-05:30", 2026, 12, 18, 9, 41, 7, 1, -330},
        {"2026-12-18T08:41:07Z", 2026, 12, 18, 8, 41, 7, 0, 0},
        {"2028-02-29T23:59:59+14:00", 2028, 2, 29, 23, 59, 59, 0, 840},
        {"2000-02-29T00:00:00-12:00", 2000, 2, 29, 0, 0, 0, 0, -720},
        {"1969-12-31T23:59:59+00:00", 1969, 12, 31, 23, 59, 59, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = ParseIsoDateTime(c.text);
        // Ends the test on a failed parse, because the next line dereferences the result.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(*parsed, LocalDateTime::FromLocal(c.year, c.month, c.day, c.hour, c.minute, c.second, c.ticks, c.offset));
    }
    // The same moment written in two offsets.
    EXPECT_EQ(ParseIsoDateTime("2026-12-18T09:41:07+01:00")->utcTicks,
              ParseIsoDateTime("2026-12-18T08:41:07Z")->utcTicks);
}

TEST(DeviceTest, RejectsTextsThatAreNoLocalDateTime) {
    // Offsets run from -12:00 to +14:00, both accepted in the test above, so +15:00 and -12:01
    // fall outside. The "+026" year has the right width but a sign where a digit belongs.
    const char* cases[] = {
        "",
        "2026-12-18",
        "2026-12-18T09:41:07",          // no offset
        "2026-12-18 09:41:07+01:00",    // space for T
        "2026-12-18T09:41+01:00",       // no seconds
        "2026-12-18T09:41:07+0100",     // offset without colon
        "2026-12-18T09:41:07.+01:00",   // empty fraction
        "2026-12-18T09:41:07.12345678+01:00",  // finer than 100 ns
        "2026-13-01T00:00:00Z",
        "2026-00-01T00:00:00Z",
        "2026-02-29T00:00:00Z",         // not a leap year
        "1900-02-29T00:00:00Z",         // nor is 1900
        "2026-04-31T00:00:00Z",
        "2026-12-18T24:00:00Z",
        "2026-12-18T09:60:00Z",
        "2026-12-18T09:41:60Z",
        "2026-12-18T09:41:07+15:00",
        "2026-12-18T09:41:07-12:01",
        "2026-12-18T09:41:07+01:60",
        "2026-12-18T09:41:07+01:00 ",   // trailing text
        "2026-12-18T09:41:07Zjunk",
        "2026-1-18T09:41:07Z",
        "+026-12-18T09:41:07Z",
    };
    for (const char* text : cases) EXPECT_FALSE(ParseIsoDateTime(text)) << text;
}

// The stored form has four-digit years: exactly the moments that FitsIsoForm read back, at any
// offset, and one tick outside either end does not. The --clock checks rest on this.
TEST(DeviceTest, StoredFormHoldsTheYearsZeroToNineThousandNineHundredNinetyNine) {
    // Both ends of the offset range, UTC, and one offset that is not a whole hour.
    for (int offset : {-12 * 60, 0, 5 * 60 + 30, 14 * 60}) {
        SCOPED_TRACE(offset);
        const LocalDateTime earliest = platform::EarliestIsoDateTime(offset);
        const LocalDateTime latest = platform::LatestIsoDateTime(offset);
        EXPECT_EQ(earliest, LocalDateTime::FromLocal(0, 1, 1, 0, 0, 0, 0, offset));
        EXPECT_EQ(latest, LocalDateTime::FromLocal(9999, 12, 31, 23, 59, 59, 9999999, offset));
        for (const LocalDateTime& inside : {earliest, latest}) {
            EXPECT_TRUE(platform::FitsIsoForm(inside));
            EXPECT_EQ(ParseIsoDateTime(platform::FormatIsoDateTime(inside)), inside) << platform::FormatIsoDateTime(inside);
        }
        // Built straight from ticks, one step beyond each end: the first falls in the year before
        // 0000, the second at the start of year 10000. Both are still formatted, and the parser
        // must refuse the resulting text.
        for (const LocalDateTime& outside : {LocalDateTime{earliest.utcTicks - 1, offset}, LocalDateTime{latest.utcTicks + 1, offset}}) {
            EXPECT_FALSE(platform::FitsIsoForm(outside));
            EXPECT_FALSE(ParseIsoDateTime(platform::FormatIsoDateTime(outside))) << platform::FormatIsoDateTime(outside);
        }
    }
}

// An open-ended window run stops its set clock at the last moment the progress can store.
TEST(DeviceTest, ManualClockStandsStillWhereItWasStopped) {
    const LocalDateTime latest = platform::LatestIsoDateTime(60);
    // The steps are halves and quarters of a second, which a double holds exactly, so the
    // comparisons can be exact.
    platform::ManualClock clock(latest.AddSeconds(-0.5));
    clock.Advance(0.25);
    // The clock is still 0.25 s short of the stop here, so setting the stop must not move it.
    clock.StopAt(latest);
    EXPECT_EQ(clock.Now(), latest.AddSeconds(-0.25));
    // Would reach 0.75 s past the stop, so the clock is held at the stop itself.
    clock.Advance(1.0);
    EXPECT_EQ(clock.Now(), latest);
    clock.Advance(3600.0);
    EXPECT_EQ(clock.Now(), latest);
    clock.Set(latest.AddSeconds(-10.0));  // earlier moments still show
    EXPECT_EQ(clock.Now(), latest.AddSeconds(-10.0));
    // The stop is a moment, not a local time: a later time set in another offset is held at the
    // same moment, shown in the new offset.
    clock.Set(latest.AddSeconds(10.0).WithOffset(-300));
    EXPECT_EQ(clock.Now(), latest.WithOffset(-300));
}

}  // namespace
