#include "zoo/FlyStarPool.hpp"

#include "platform/frame/ProcessRecords.hpp"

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


void FlyStarPool::Awake() {
    // ZOO-SCAFFOLD
    if (!liveFlyStarPool()) liveFlyStarPool() = this;  // the first live one claims Instance()
}

void FlyStarPool::OnDestroy() {
    // ZOO-SCAFFOLD
    if (liveFlyStarPool() == this) liveFlyStarPool() = nullptr;
}

platform::GameObject* FlyStarPool::GetPooledObject() {
    // ZOO-SCAFFOLD
    return {};
}

void FlyStarPool::Destroy(platform::GameObject*) {
    // ZOO-SCAFFOLD
}
