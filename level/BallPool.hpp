#pragma once
// The ball pool: every ball of the game, made once during the first loading sequence, spread
// over frames so the loading screen keeps moving, then re-used by every level. One list of
// balls per rotation holder of the model (PoolBalls): each level takes the next holder's list,
// so the balls of the level before can finish falling into the water while the new model drops
// in. Nothing is freed; the pool and its balls live as long as the ball model (the process).
//
// One scene object; the first one created is the instance and stays so until it is destroyed.
#include <functional>
#include <vector>

#include "level/Ball.hpp"
#include "level/ObjectPool.hpp"
#include "platform/frame/Sequence.hpp"

class BallPool : public ObjectPool {
public:
    // The live ball pool, or nullptr when there is none.
    static BallPool* Instance();

    // Per rotation holder (entry of parentTransformLst), its balls in order. The balls stay
    // valid as long as their holders.
    std::vector<std::vector<Ball*>> PoolBalls;

    void Awake() override;
    void OnDestroy() override;

    // The warm-up, a sequence to start or await once: after 0.1 s raises onLoadingChange(55),
    // builds every sub-pool (asyncInitPoolLst), raises 70, waits 0.1 s, then collects each
    // holder's `pooledAmount` balls into PoolBalls, waiting a frame and raising one more percent
    // after the balls numbered 0, 200, 400, ... of each holder; then raises 95 and runs
    // `callback` (when given). The pool must outlive it.
    platform::Sequence asyncGeneratePoolBalls(std::function<void()> callback = {});

    // The growth rule: while `count` is at least the length of holder `parentIndex`'s list,
    // appends a ball from the pool (GetBallFromPool, which grows it). Stops early when the pool
    // cannot give one (it does not grow, or its parent is missing); an unknown holder does nothing.
    void GrowPoolBalls(int parentIndex, int count);
    // The first `count` balls of holder `parentIndex`, grown first (fewer only when it cannot grow).
    std::vector<Ball*> TakePoolBalls(int parentIndex, int count);
    // Ball number `number` of holder `parentIndex`, grown first; nullptr when it cannot grow.
    Ball* TakePoolBall(int parentIndex, int number);
};

namespace level {

// Balls per rotation holder made by the warm-up (pooledAmount) for `holderCount` holders: as
// many as keep the warm-up's last percent (70 plus one per 200 balls per holder) below 95, and
// no more than the largest model takes (3000 balls, and one spare by the growth rule).
// Three holders: 1600 each.
int BallPoolAmount(int holderCount);

}  // namespace level
