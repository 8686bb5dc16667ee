/*
 * Keeps a list of coin icons in which an icon's own active flag is the only record of whether it
 * is in use. GetPooledObject looks for an inactive one and Destroy makes an icon inactive again,
 * so nothing leaves the list on either path.
 */
#include "menus/kit/FlyCoinPool.hpp"

#include "platform/facilities/Log.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/scene/GameObject.hpp"

using namespace platform;

namespace {

FlyCoinPool*& liveFlyCoinPool() {
    static FlyCoinPool* instance = nullptr;
    return instance;
}

[[maybe_unused]] const bool resetRegisteredFlyCoinPool =
    ProcessRecords::RegisterReset("fly coin pool", [] { liveFlyCoinPool() = nullptr; });

}  // namespace

FlyCoinPool* FlyCoinPool::Instance() { return liveFlyCoinPool(); }

void FlyCoinPool::Awake() {
    // A later pool still fills itself but does not replace the live one.
    if (!liveFlyCoinPool()) liveFlyCoinPool() = this;
    initPool();
}

void FlyCoinPool::OnDestroy() {
    if (liveFlyCoinPool() == this) liveFlyCoinPool() = nullptr;
}

GameObject* FlyCoinPool::makeOne() {
    GameObject* made = pooledObject ? Instantiate(pooledObject, transform()) : nullptr;
    if (!made) {
        LogLine("the coin icon pool has no icon to make");
        return nullptr;
    }
    made->SetActive(false);
    pooled_.push_back(made);
    return made;
}

void FlyCoinPool::initPool() {
    pooled_.clear();
    // Stops at the first failure, so a missing template is logged once, not pooledAmount times.
    for (int i = 0; i < pooledAmount; ++i)
        if (!makeOne()) return;
}

// The icon comes back still inactive, so a second call before the caller activates it returns the
// same one.
GameObject* FlyCoinPool::GetPooledObject() {
    for (const auto& ref : pooled_) {
        GameObject* icon = ref.get();
        if (icon && !icon->ActiveSelf() && !icon->IsDestroying()) return icon;
    }
    return willGrow ? makeOne() : nullptr;
}

void FlyCoinPool::Destroy(GameObject* icon) {
    if (icon) icon->SetActive(false);
}
