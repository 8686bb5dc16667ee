// The ball pool: the warm-up behind the loading screen with its percents, the game's pool size,
// and the growth rule a model larger than the pool takes its balls by.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "events/EventManager.hpp"
#include "level/BallPool.hpp"
#include "platform/frame/Time.hpp"
#include "tests/level/BallWorld.hpp"

using ball_test::BallWorld;
using platform::GameObject;

namespace {

// A ball pool set up as the scene does: the ball template and `holders` rotation holders.
struct PoolScene {
    PoolScene(int holders, int amount) {
        pool = GameObject::Create("BallPool")->AddComponent<BallPool>();
        pool->pooledObject = level::CreateBall;
        pool->pooledAmount = amount;
        for (int i = 0; i < holders; ++i) {
            GameObject* holder = GameObject::Create("RotateWrap" + std::to_string(i));
            holderObjects.push_back(holder);
            pool->parentTransformLst.push_back(holder);
        }
        EventManager::Instance().onLoadingChange.Subscribe(
            [this](int percent) { loading.push_back({percent, platform::Time::frameCount()}); });
    }

    // Runs the warm-up to its end; false when it has not ended after `maxFrames`.
    bool WarmUp(BallWorld& world, int maxFrames = 2000) {
        pool->StartSequence(pool->asyncGeneratePoolBalls([this] { ++callbacks; }));
        return world.h.RunUntil([this] { return callbacks > 0; }, maxFrames);
    }

    std::vector<int> Percents() const {
        std::vector<int> percents;
        for (auto [percent, frame] : loading) percents.push_back(percent);
        return percents;
    }

    BallPool* pool = nullptr;
    std::vector<GameObject*> holderObjects;
    std::vector<std::pair<int, int>> loading;  // percent, frame it was raised in
    int callbacks = 0;
};

}  // namespace

TEST(BallPool, TheWarmUpRaisesItsPercentsInOrderAFrameApart) {
    BallWorld world;
    PoolScene scene(2, 450);
    ASSERT_TRUE(scene.WarmUp(world));
    EXPECT_EQ(scene.Percents(), (std::vector<int>{55, 70, 71, 72, 73, 74, 75, 76, 95}));
    EXPECT_EQ(scene.callbacks, 1);
    // Frames: 55 after the first 0.1 s (6 frames of 1/60 s); 70 after the six frames that make
    // 3 blocks of up to 200 balls per holder; 71 after the second 0.1 s and a frame; then one
    // percent a frame, and 95 in the frame of the last step.
    const auto& at = scene.loading;
    EXPECT_GE(at[0].second, 6);
    EXPECT_EQ(at[1].second - at[0].second, 6);
    EXPECT_GE(at[2].second - at[1].second, 7);
    for (size_t i = 3; i + 1 < at.size(); ++i) EXPECT_EQ(at[i].second, at[i - 1].second + 1) << "percent " << at[i].first;
    EXPECT_EQ(at.back().second, at[at.size() - 2].second);

    ASSERT_EQ(scene.pool->PoolBalls.size(), 2u);
    for (int h = 0; h < 2; ++h) {
        const std::vector<Ball*>& balls = scene.pool->PoolBalls[h];
        const auto& objects = scene.pool->AllPooledObjectLst()[h];
        ASSERT_EQ(balls.size(), 450u);
        for (size_t i = 0; i < balls.size(); ++i) {
            ASSERT_EQ(balls[i]->gameObject(), objects[i].get()) << "holder " << h << " ball " << i;
            ASSERT_TRUE(balls[i]->IsDirty);
            ASSERT_FALSE(balls[i]->gameObject()->ActiveSelf());
            ASSERT_EQ(balls[i]->transform()->Parent(), scene.holderObjects[h]->transform());
        }
    }
}

TEST(BallPool, APoolWithNoParentsStillReportsItsProgress) {
    BallWorld world;
    PoolScene scene(0, 1600);
    ASSERT_TRUE(scene.WarmUp(world));
    EXPECT_EQ(scene.Percents(), (std::vector<int>{55, 70, 95}));
    EXPECT_TRUE(scene.pool->AllPooledObjectLst().empty());
    EXPECT_TRUE(scene.pool->PoolBalls.empty());
    EXPECT_EQ(scene.callbacks, 1);
}

TEST(BallPool, TheGamesPoolSizeKeepsTheLoadingBarBelowNinetyFive) {
    // The rule for any number of holders: the last collecting percent stays below 95, and 200
    // balls more would reach it, unless the largest model is served whole already.
    const std::pair<int, int> cases[] = {{1, 3001}, {2, 2400}, {3, 1600}, {4, 1200}, {6, 800}, {0, 0}};
    for (auto [holders, amount] : cases) {
        EXPECT_EQ(level::BallPoolAmount(holders), amount) << holders << " holders";
        if (holders == 0) continue;
        auto lastPercent = [holders = holders](int perHolder) { return 70 + holders * ((perHolder + 199) / 200); };
        EXPECT_LT(lastPercent(amount), 95);
        if (amount < 3001) { EXPECT_GE(lastPercent(amount + 200), 95); }
    }

    // The game's three rotation holders, warmed up in full.
    BallWorld world;
    PoolScene scene(3, level::BallPoolAmount(3));
    ASSERT_TRUE(scene.WarmUp(world));
    std::vector<int> percents = scene.Percents();
    ASSERT_EQ(percents.size(), 2u + 3u * 8u + 1u);
    EXPECT_EQ(percents[percents.size() - 2], 94);
    EXPECT_EQ(percents.back(), 95);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    for (const auto& balls : scene.pool->PoolBalls) EXPECT_EQ(balls.size(), 1600u);
}

TEST(BallPool, ALargerModelTakesItsExtraBallsByTheGrowthRule) {
    BallWorld world;
    PoolScene scene(2, 5);
    ASSERT_TRUE(scene.WarmUp(world));
    std::vector<Ball*> pooled = scene.pool->PoolBalls[1];

    // Fewer balls than the list holds: no growth.
    std::vector<Ball*> small = scene.pool->TakePoolBalls(1, 3);
    EXPECT_EQ(small, std::vector<Ball*>(pooled.begin(), pooled.begin() + 3));
    EXPECT_EQ(scene.pool->PoolBalls[1].size(), 5u);

    // A model of 8 balls: the list grows to 9 (it grows while 8 is at least its length).
    std::vector<Ball*> large = scene.pool->TakePoolBalls(1, 8);
    ASSERT_EQ(large.size(), 8u);
    EXPECT_TRUE(std::equal(pooled.begin(), pooled.end(), large.begin()));
    ASSERT_EQ(scene.pool->PoolBalls[1].size(), 9u);
    for (size_t i = 5; i < 9; ++i) {
        Ball* grown = scene.pool->PoolBalls[1][i];
        EXPECT_TRUE(grown->IsDirty);
        EXPECT_FALSE(grown->gameObject()->ActiveSelf());
        EXPECT_EQ(grown->transform()->Parent(), scene.holderObjects[1]->transform());
    }
    EXPECT_EQ(scene.pool->PoolBalls[0].size(), 5u) << "the other holder's list is left alone";

    // One ball by its number, as an animal's lattice takes them.
    EXPECT_EQ(scene.pool->TakePoolBall(0, 2), scene.pool->PoolBalls[0][2]);
    Ball* tenth = scene.pool->TakePoolBall(0, 9);
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(scene.pool->PoolBalls[0].size(), 10u);
    EXPECT_EQ(scene.pool->PoolBalls[0][9], tenth);

    // A pool that may not grow gives what it has, and an unknown holder nothing.
    scene.pool->willGrow = false;
    EXPECT_EQ(scene.pool->TakePoolBalls(1, 20).size(), 9u);
    EXPECT_EQ(scene.pool->TakePoolBall(1, 20), nullptr);
    EXPECT_TRUE(scene.pool->TakePoolBalls(2, 3).empty());
}

TEST(BallPool, TheFirstOneCreatedIsTheInstanceUntilItIsDestroyed) {
    BallWorld world;
    BallPool* first = GameObject::Create("BallPool")->AddComponent<BallPool>();
    GameObject::Create("Another")->AddComponent<BallPool>();
    EXPECT_EQ(BallPool::Instance(), first);
    GameObject::Destroy(first->gameObject());
    world.h.RunFrames(1);
    EXPECT_EQ(BallPool::Instance(), nullptr);
}
