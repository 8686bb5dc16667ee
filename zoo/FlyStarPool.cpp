#include "zoo/FlyStarPool.hpp"

#include "platform/frame/ProcessRecords.hpp"
#include "platform/scene/GameObject.hpp"

namespace {

FlyStarPool*& liveFlyStarPool() {
    static FlyStarPool* instance = nullptr;
    return instance;
}

// The engine's reset frees the star pool's object, and its OnDestroy lets go; this covers a
// reset that finds the object already gone.
[[maybe_unused]] const bool resetRegisteredFlyStarPool =
    platform::ProcessRecords::RegisterReset("star pool", [] { liveFlyStarPool() = nullptr; });

}  // namespace

FlyStarPool* FlyStarPool::Instance() { return liveFlyStarPool(); }

FlyStarPool::FlyStarPool() {
    // A grant of 500 stars or more flies 50 icons; most fly 10 to 20.
    pooledAmount = 20;
    willGrow = true;
    initType = InitType::Child;
}

void FlyStarPool::Awake() {
    if (!liveFlyStarPool()) liveFlyStarPool() = this;  // the first live one claims Instance()
    initPool();
}

void FlyStarPool::OnDestroy() {
    if (liveFlyStarPool() == this) liveFlyStarPool() = nullptr;
}

void FlyStarPool::Destroy(platform::GameObject* icon) {
    if (icon) icon->SetActive(false);
}
