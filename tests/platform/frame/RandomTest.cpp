/*
 * Checks the bounds and repeatability of random draws, and rounding to whole numbers. Fixed seeds
 * make each run draw the same values.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/frame/Random.hpp"

TEST(Random, WholeRangeExcludesTheUpperBound) {
    platform::SeedRandom(7);
    std::set<int> seen;
    // With four possible values, 2000 draws practically cannot miss one, so the set shows the
    // exact range.
    for (int i = 0; i < 2000; ++i) seen.insert(platform::RandomRange(1, 5));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(platform::RandomRange(3, 3), 3);  // an empty range gives its lower bound
}

TEST(Random, RealRangeStaysWithinBothBounds) {
    platform::SeedRandom(7);
    for (int i = 0; i < 2000; ++i) {
        float v = platform::RandomRange(-1.0f, 2.0f);
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 2.0f);
    }
}

TEST(Random, SameSeedSameDraws) {
    platform::SeedRandom(42);
    int a = platform::RandomRange(0, 1000000);
    platform::SeedRandom(42);
    EXPECT_EQ(platform::RandomRange(0, 1000000), a);
}

TEST(Random, RoundingSendsHalvesToEven) {
    // A half goes to the even neighbour: 1.5 and 2.5 both give 2.
    const struct { float in; int out; } cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::RoundToInt(c.in), c.out) << c.in;
}
