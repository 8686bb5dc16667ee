/*
 * Fills one list of balls per holder during loading, then hands out balls by position in those
 * lists. The warm-up coroutine builds the sub-pools first and then collects from them, yielding
 * between blocks so frames keep running. Both take methods grow the list through GrowPoolBalls
 * before reading it, and find nothing for a holder whose list the warm-up has not yet stored.
 */
#include "level/BallPool.hpp"

#include <algorithm>

#include "events/EventManager.hpp"

namespace {

BallPool* liveBallPool = nullptr;

constexpr int kBallsPerStep = 200;  // balls collected between two frames, one percent each
constexpr int kPercentAfterCreation = 70;
constexpr int kPercentDone = 95;
constexpr int kLargestModel = 3000;  // balls of the largest shape or animal

void raiseLoading(int percent) { EventManager::Instance().onLoadingChange.Raise(percent); }

}  // namespace

BallPool* BallPool::Instance() { return liveBallPool; }

void BallPool::Awake() {
    if (!liveBallPool) liveBallPool = this;
}

void BallPool::OnDestroy() {
    // A second pool being destroyed must not clear the pointer to the first.
    if (liveBallPool == this) liveBallPool = nullptr;
}

platform::Sequence BallPool::asyncGeneratePoolBalls(std::function<void()> callback) {
    co_await platform::Wait(0.1f);
    raiseLoading(55);
    co_await asyncInitPoolLst();
    raiseLoading(kPercentAfterCreation);
    int percent = kPercentAfterCreation;
    co_await platform::Wait(0.1f);
    PoolBalls.clear();
    for (int parentIndex = 0; parentIndex < int(parentTransformLst.size()); ++parentIndex) {
        std::vector<Ball*> balls;
        for (int ballIndex = 0; ballIndex < pooledAmount; ++ballIndex) {
            platform::GameObject* object = GetBallFromPool(parentIndex);
            if (Ball* ball = object ? object->GetComponent<Ball>() : nullptr) balls.push_back(ball);
            if (ballIndex % kBallsPerStep == 0) {
                co_await platform::NextFrame();
                percent += 1;
                raiseLoading(percent);
            }
        }
        // Stored even when empty, so that an index in PoolBalls stays equal to the holder's
        // parentIndex.
        PoolBalls.push_back(std::move(balls));
    }
    raiseLoading(kPercentDone);
    if (callback) callback();
}

void BallPool::GrowPoolBalls(int parentIndex, int count) {
    if (parentIndex < 0 || parentIndex >= int(PoolBalls.size())) return;
    std::vector<Ball*>& balls = PoolBalls[size_t(parentIndex)];
    // Growth leaves one ball more than `count`: asking for 1600 of a 1600-ball list makes it 1601,
    // so index `count` is valid too.
    while (count >= int(balls.size())) {
        platform::GameObject* object = GetBallFromPool(parentIndex);
        Ball* ball = object ? object->GetComponent<Ball>() : nullptr;
        // Without this return a pool that gives nothing would keep the loop running forever.
        if (!ball) return;
        balls.push_back(ball);
    }
}

std::vector<Ball*> BallPool::TakePoolBalls(int parentIndex, int count) {
    GrowPoolBalls(parentIndex, count);
    if (parentIndex < 0 || parentIndex >= int(PoolBalls.size()) || count <= 0) return {};
    const std::vector<Ball*>& balls = PoolBalls[size_t(parentIndex)];
    // Clamped because growth may have stopped short of `count`.
    return {balls.begin(), balls.begin() + std::min<size_t>(size_t(count), balls.size())};
}

Ball* BallPool::TakePoolBall(int parentIndex, int number) {
    GrowPoolBalls(parentIndex, number);
    if (parentIndex < 0 || parentIndex >= int(PoolBalls.size()) || number < 0) return nullptr;
    const std::vector<Ball*>& balls = PoolBalls[size_t(parentIndex)];
    return size_t(number) < balls.size() ? balls[size_t(number)] : nullptr;
}

namespace level {

int BallPoolAmount(int holderCount) {
    if (holderCount <= 0) return 0;
    // Each holder's collection raises one percent per started block of kBallsPerStep balls.
    int stepsPerHolder = (kPercentDone - 1 - kPercentAfterCreation) / holderCount;
    // One holder: 24 steps give 4800, capped to 3001. Above 24 holders the division gives 0, so no
    // balls are made ahead.
    return std::min(stepsPerHolder * kBallsPerStep, kLargestModel + 1);
}

}  // namespace level
