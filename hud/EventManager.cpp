/*
 * Creates the hub on first use and, on reset, clears its listeners event by event, so an event
 * missing from the list would keep its handlers.
 */
#include "hud/EventManager.hpp"

EventManager& EventManager::Instance() {
    static EventManager* hub = new EventManager();  // never destroyed: listeners may outlive statics
    return *hub;
}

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
