/*
 * Ties each counter's time on show to two registrations: a coin-change subscription and a place in
 * a shared list ordered by activation. OnEnable makes both, and OnDisable and OnDestroy undo both.
 * Showing reads the list from its end to find the latest counter still visible.
 */
#include "menus/kit/HeadCoinController.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "events/EventManager.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"

using namespace platform;

namespace {

// The active counters in the order they became active, the latest last.
std::vector<ObjectRef<HeadCoinController>>& showingCounters() {
    static std::vector<ObjectRef<HeadCoinController>> counters;
    return counters;
}

[[maybe_unused]] const bool resetRegisteredCoinCounters =
    ProcessRecords::RegisterReset("coin counters", [] { showingCounters().clear(); });

}  // namespace

HeadCoinController* HeadCoinController::Showing() {
    auto& counters = showingCounters();
    for (auto it = counters.rbegin(); it != counters.rend(); ++it) {
        HeadCoinController* counter = it->get();
        // Being listed is not enough: a counter under a hidden parent or one being destroyed is
        // passed over for an older one.
        if (counter && counter->gameObject()->ActiveInHierarchy() && !counter->gameObject()->IsDestroying())
            return counter;
    }
    return nullptr;
}

// Also drops entries whose counter has been freed, which keeps the list short.
void HeadCoinController::leaveShowing() {
    auto& counters = showingCounters();
    counters.erase(std::remove_if(counters.begin(), counters.end(),
                                  [this](const ObjectRef<HeadCoinController>& ref) {
                                      return !ref || ref.get() == this;
                                  }),
                   counters.end());
}

void HeadCoinController::OnEnable() {
    transform()->localScale = glm::vec3(1.0f);
    currentCoin = ApplicationModel::CurrentCoin;
    targetCoin = currentCoin;
    if (Text* text = coinNum.get()) text->text = std::to_string(currentCoin);
    // Drops any subscription still held, so one coin change never reaches this counter twice.
    unsubscribe();
    ObjectRef<HeadCoinController> self(this);
    // Holds a reference, not `this`, so an event arriving after the counter is freed does nothing.
    token_ = EventManager::Instance().onCoinChange.Subscribe([self](int coin) {
        if (HeadCoinController* live = self.get()) live->coinChange(coin);
    });
    // Removing before adding avoids a duplicate and moves the counter to the latest place.
    leaveShowing();
    showingCounters().push_back(self);
}

void HeadCoinController::OnDisable() {
    unsubscribe();
    leaveShowing();
}

void HeadCoinController::OnDestroy() {
    unsubscribe();
    leaveShowing();
}

void HeadCoinController::unsubscribe() {
    // Zero means not subscribed, which makes a second call, as when OnDestroy follows OnDisable,
    // harmless.
    if (token_ == 0) return;
    EventManager::Instance().onCoinChange.Unsubscribe(token_);
    token_ = 0;
}

// currentCoin stays as OnEnable read it: enabled at 100 and then sent 120, the counter holds 100
// and 120.
void HeadCoinController::coinChange(int coin) {
    targetCoin = coin;
    if (Text* text = coinNum.get()) text->text = std::to_string(coin);
}
