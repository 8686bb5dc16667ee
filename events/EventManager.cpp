/*
 * Owns the single hub and the two operations that span its events: dropping the listeners and
 * counting them. A reset registered during static initialisation reaches the hub through Instance,
 * which creates it if nothing has used it yet.
 */
#include "events/EventManager.hpp"

#include "platform/frame/ProcessRecords.hpp"

namespace {
// Beside the hub, so every program that links it drops its listeners between tests.
[[maybe_unused]] const bool resetRegisteredEventManager =
    platform::ProcessRecords::RegisterReset("event hub", [] { EventManager::Instance().ResetForTests(); });
}  // namespace

EventManager& EventManager::Instance() {
    static EventManager* hub = new EventManager();  // never destroyed: listeners may outlive statics
    return *hub;
}

// An event added to the hub needs a line here and in ListenerCount, or its listeners survive the
// reset uncounted.
void EventManager::ResetForTests() {
    OnScoreChange.Clear();
    OnPercentChange.Clear();
    OnPlayerBallNumChange.Clear();
    OnCurrentColorChange.Clear();
    OnNextColorChange.Clear();
    onPageChange.Clear();
    onCoinChange.Clear();
    onStarChange.Clear();
    onStarLevelChange.Clear();
    onLoadingChange.Clear();
    onSkinChange.Clear();
}

// Handlers unsubscribed during a raise are already left out, though their entries wait for the
// sweep.
size_t EventManager::ListenerCount() const {
    return OnScoreChange.ListenerCount() + OnPercentChange.ListenerCount() + OnPlayerBallNumChange.ListenerCount() +
           OnCurrentColorChange.ListenerCount() + OnNextColorChange.ListenerCount() + onPageChange.ListenerCount() +
           onCoinChange.ListenerCount() + onStarChange.ListenerCount() + onStarLevelChange.ListenerCount() +
           onLoadingChange.ListenerCount() + onSkinChange.ListenerCount();
}
