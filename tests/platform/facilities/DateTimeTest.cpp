/*
 * Checks calendar arithmetic: days to dates and back, one instant seen at different offsets, the
 * start of a local day, and a clock moved by hand. Expected values are fixed numbers, so no test
 * depends on the machine's time zone.
 */
#include <gtest/gtest.h>

#include "platform/facilities/DateTime.hpp"

using platform::LocalDateTime;

TEST(DateTime, CivilDaysRoundTripAcrossCenturiesAndLeapDays) {
    // Days count from 1970-01-01. For 2000-02-29, 30 years with 7 leap days make 10957, plus 31
    // for January and 28 more gives 11016.
    struct Case { int y, m, d; int64_t days; };
    const Case cases[] = {
        {1970, 1, 1, 0},     {1969, 12, 31, -1}, {2000, 2, 29, 11016},
        {2020, 1, 1, 18262}, {2100, 3, 1, 47541}, {1, 1, 1, -719162},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::DaysFromCivil(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
        int y, m, d;
        platform::CivilFromDays(c.days, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
}

TEST(DateTime, LocalFieldsFollowTheOffset) {
    // 2026-12-18T09:41:07.5242311+01:00 is 08:41:07 UTC.
    auto t = LocalDateTime::FromLocal(2026, 12, 18, 9, 41, 7, 5242311, 60);
    auto f = t.LocalFields();
    EXPECT_EQ(f.year, 2026);
    EXPECT_EQ(f.hour, 9);
    EXPECT_EQ(f.ticks, 5242311);
    auto utc = t.WithOffset(0).LocalFields();
    EXPECT_EQ(utc.hour, 8);
    // 08:41 UTC less ten hours is 22:41 on the 17th.
    auto west = t.WithOffset(-10 * 60).LocalFields();  // the day before, far west
    EXPECT_EQ(west.day, 17);
    EXPECT_EQ(west.hour, 22);
}

TEST(DateTime, LocalDateIsLocalMidnightEvenBeforeTheEpoch) {
    // The first is still the 16th in UTC and the second already the 18th, so the day must be cut
    // in local time. The third has a negative day count, where rounding toward zero would give the
    // 21st.
    const struct { LocalDateTime t; int day; } cases[] = {
        {LocalDateTime::FromLocal(2026, 12, 17, 0, 30, 0, 0, 120), 17},
        {LocalDateTime::FromLocal(2026, 12, 17, 23, 59, 59, 9999999, -300), 17},
        {LocalDateTime::FromLocal(1969, 7, 20, 20, 17, 0, 0, 0), 20},
    };
    for (const auto& c : cases) {
        auto f = c.t.LocalDate().LocalFields();
        EXPECT_EQ(f.day, c.day);
        EXPECT_EQ(f.hour, 0);
        EXPECT_EQ(f.minute, 0);
        EXPECT_EQ(f.second, 0);
        EXPECT_EQ(f.ticks, 0);
    }
}

TEST(DateTime, ManualClockAdvancesInSeconds) {
    platform::ManualClock clock(LocalDateTime::FromLocal(2026, 12, 31, 23, 59, 59, 0, 0));
    // One second reaches midnight and the new year; the other half is 5000000 ticks.
    clock.Advance(1.5);
    auto f = clock.Now().LocalFields();
    EXPECT_EQ(f.year, 2027);
    EXPECT_EQ(f.second, 0);
    EXPECT_EQ(f.ticks, 5000000);
}
