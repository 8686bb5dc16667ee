// The idle display's rules: the batch a zoo holds and the remaining time as the bubble shows it.
#include <gtest/gtest.h>

#include <string>

#include "zoo/Guaji.hpp"

namespace {

TEST(GuajiRules, TheBatchIsTheZoosBaseAtItsLevelPlusSixPerAnimalLevelAboveOne) {
    struct Case {
        int zooIndex, zooLevel, animalLevel, coins;
    };
    const Case cases[] = {
        {0, 1, 1, 50},    // the first build of the game
        {2, 3, 4, 94},    // 76 + 18
        {0, 1, 5, 74},
        {5, 6, 5, 140},   // the first area's last zoo at its top
        {11, 6, 5, 200},  // the last row of the table
        {11, 1, 1, 160},
        {12, 1, 1, 0},    // beyond the table: earns nothing
        {-1, 1, 1, 0},
        {0, 7, 1, 0},     // a level beyond the row has no base
        {0, 0, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Guaji::CalCoin(c.zooIndex, c.zooLevel, c.animalLevel), c.coins)
            << "zoo " << c.zooIndex << " level " << c.zooLevel << " animal " << c.animalLevel;
}

TEST(GuajiRules, TheBubbleShowsHoursMinutesAndTruncatedSeconds) {
    struct Case {
        float seconds;
        std::string text;
    };
    const Case cases[] = {
        {125.7f, "00:02:05"}, {7200.0f, "02:00:00"}, {7199.99f, "01:59:59"}, {59.999f, "00:00:59"},
        {0.5f, "00:00:00"},   {0.0f, "00:00:00"},    {-3.0f, "00:00:00"},    {3661.0f, "01:01:01"},
        {90061.0f, "01:01:01"},  // a day and an hour: the hours part of the span
    };
    for (const Case& c : cases) EXPECT_EQ(Guaji::TimeText(c.seconds), c.text) << c.seconds << " s";
}

}  // namespace
