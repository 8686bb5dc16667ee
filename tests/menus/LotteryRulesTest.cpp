// The lottery wheel's rules on their own: the prize shuffle, the weighted aim and the roll path.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "menus/LotteryController.hpp"
#include "platform/frame/Random.hpp"

namespace {

TEST(LotteryRulesTest, TheShuffleMixesTheFirstThreePrizesAndNeverMovesTheLast) {
    std::set<std::vector<int>> orders;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        platform::SeedRandom(seed);
        const std::vector<int> kinds = lottery::ShuffleKinds();
        std::vector<int> sorted = kinds;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3})) << "seed " << seed;
        EXPECT_EQ(kinds.back(), 3) << "seed " << seed;
        orders.insert(kinds);
    }
    // Every order of the first three kinds comes up.
    EXPECT_EQ(orders.size(), 6u);
}

TEST(LotteryRulesTest, TheAimIsTheFirstSectorWhoseRunningWeightReachesTheDraw) {
    const std::vector<float> wheel{0.5f, 0.4f, 0.09f, 0.01f};
    struct Case {
        std::vector<float> weights;
        float r;
        int aim;
    } cases[] = {
        {wheel, 0.0f, 0},
        {wheel, 0.5f, 0},      // on the first boundary: still the first sector
        {wheel, 0.5001f, 1},
        {wheel, 0.89f, 1},
        {wheel, 0.91f, 2},
        {wheel, 0.985f, 2},
        {wheel, 0.995f, 3},
        {wheel, 1.0f, 3},      // the top of the range
        {wheel, 1.5f, 3},      // past every sum (rounding): the last sector
        {{0.4f, 0.01f}, 0.4f, 0},  // two sectors left
        {{0.4f, 0.01f}, 0.405f, 1},
        {{0.0f, 0.5f}, 0.0f, 0},   // a weightless first sector is hit only by a draw of exactly 0
        {{0.0f, 0.5f}, 0.1f, 1},
        {{}, 0.3f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lottery::AimIndex(c.weights, c.r), c.aim) << "r " << c.r << " over " << c.weights.size();
}

TEST(LotteryRulesTest, DrawnAimsFollowTheWeights) {
    platform::SeedRandom(7);
    const std::vector<float> weights{0.09f, 0.5f, 0.01f, 0.4f};
    std::array<int, 4> hits{};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++hits[size_t(lottery::DrawAim(weights))];
    for (size_t j = 0; j < weights.size(); ++j)
        EXPECT_NEAR(double(hits[j]) / draws, weights[j], 0.015) << "sector " << j;
}

TEST(LotteryRulesTest, ThePathRunsSixRoundsOfTheUnwonSectorsThenStopsAtTheAim) {
    struct Case {
        std::vector<int> unwon;
        int aim;
        size_t steps;
        int last;
    } cases[] = {
        {{0, 1, 2, 3}, 0, 25, 0},  // 24 + a + 1
        {{0, 1, 2, 3}, 3, 28, 3},
        {{0, 2, 3}, 1, 20, 2},     // one sector won: it drops out of every round
        {{1, 3}, 1, 14, 3},
        {{2}, 0, 7, 2},
        {{}, 0, 0, -1},
    };
    for (const Case& c : cases) {
        const std::vector<int> path = lottery::RollPath(c.unwon, c.aim);
        ASSERT_EQ(path.size(), c.steps);
        if (path.empty()) continue;
        EXPECT_EQ(path.back(), c.last);
        for (size_t k = 0; k < 6 * c.unwon.size(); ++k) EXPECT_EQ(path[k], c.unwon[k % c.unwon.size()]) << k;
    }
}

}  // namespace
