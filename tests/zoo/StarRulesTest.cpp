// The star flight's rules: how many icons carry a grant, what each carries, and how wide the
// icons' curves spread.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "zoo/FlyStarAnimation.hpp"

namespace {

// The expected rows fit ten icons up to 50 stars, one more per 15 stars beyond that, and a flat 50
// from 500 on. Each icon takes stars / icons rounded down and the first adds the remainder: 499
// gives 10 + 30 = 40 icons of 12, and 19 left over makes the first 31.
TEST(StarRules, AGrantFliesAsIconsWhoseSharesAddUpWithTheRestOnTheFirst) {
    struct Case {
        int stars, icons, first, others;
    };
    const Case cases[] = {
        {0, 10, 0, 0},   {7, 10, 7, 0},     {50, 10, 5, 5},   {51, 10, 6, 5},  // (51 - 50) / 15 rounds to 0
        {125, 15, 13, 8}, {499, 40, 31, 12}, {500, 50, 10, 10}, {2000, 50, 40, 40},
        {57, 10, 12, 5},   {58, 11, 8, 5},  // 7/15 rounds down, 8/15 up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        EXPECT_EQ(FlyStarAnimation::IconCount(c.stars), c.icons);
        const std::vector<int> shares = FlyStarAnimation::Shares(c.stars);
        // Fatal, since shares[0] below needs a non-empty vector.
        ASSERT_EQ(int(shares.size()), c.icons);
        EXPECT_EQ(shares[0], c.first);
        for (size_t i = 1; i < shares.size(); ++i) EXPECT_EQ(shares[i], c.others) << "icon " << i;
        EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), c.stars);
    }
}

TEST(StarRules, TheCurvesSpreadOverAQuarterOfTheCanvasWithTenIconsAndTwoThirdsWithFifty) {
    EXPECT_FLOAT_EQ(FlyStarAnimation::Spread(1080.0f, 10), 1080.0f / 4.0f);
    EXPECT_FLOAT_EQ(FlyStarAnimation::Spread(1080.0f, 50), 1080.0f / 1.5f);
    // The divisor, not the width, runs linearly: 26 icons are 16/40 of the way from 10 to 50, so 4
    // - 0.4 * 2.5 = 3.
    EXPECT_FLOAT_EQ(FlyStarAnimation::Spread(1200.0f, 26), 1200.0f / 3.0f);
}

}  // namespace
