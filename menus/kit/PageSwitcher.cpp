/*
 * Keeps the single claimed page switcher: Awake claims the slot or destroys its own object, and
 * Instance reads it.
 */
#include "menus/kit/PageSwitcher.hpp"

#include "platform/frame/ProcessRecords.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Object.hpp"

using namespace platform;

namespace {

ObjectRef<PageSwitcher>& theSwitcher() {
    static ObjectRef<PageSwitcher> instance;
    return instance;
}

[[maybe_unused]] const bool resetRegisteredPageSwitcher =
    ProcessRecords::RegisterReset("page switcher instance", [] { theSwitcher().reset(); });

}  // namespace

PageSwitcher* PageSwitcher::Instance() {
    PageSwitcher* switcher = theSwitcher().get();
    // A switcher already being destroyed counts as none, so one that wakes before it is freed can
    // claim the slot.
    return switcher && !switcher->gameObject()->IsDestroying() ? switcher : nullptr;
}

void PageSwitcher::Awake() {
    if (PageSwitcher* claimed = Instance(); claimed && claimed != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    theSwitcher() = this;
}
