/*
 * Paints the star bar, its text and the level number from the progress record when the object is
 * enabled, then repaints from two event subscriptions until it is disabled or destroyed. Each
 * subscription holds an ObjectRef and does nothing once that yields no component.
 */
#include "zoo/StarAddController.hpp"

#include <string>

#include "events/EventManager.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"

using namespace platform;

// (Named: the unity build puts this file beside others with helpers of the same names.)
namespace star_counter {

// The threshold of star level `level`; the table's last beyond it (a level is kept in 0..12).
int thresholdOf(int level) {
    const std::vector<int>& table = ApplicationModel::StarExperencetLst;
    if (level < 0) level = 0;
    // With a table of 12 entries, levels 11 and 12 both read entry 11.
    if (level >= int(table.size())) level = int(table.size()) - 1;
    return table[size_t(level)];
}

}  // namespace star_counter


void StarAddController::OnEnable() {
    Init();
    // Drops tokens left by an earlier enable, so one event cannot reach two handlers of this
    // component.
    unsubscribe();
    ObjectRef<StarAddController> self(this);
    EventManager& hub = EventManager::Instance();
    starToken_ = hub.onStarChange.Subscribe([self](int to) {
        if (StarAddController* live = self.get()) live->starChange(to);
    });
    levelToken_ = hub.onStarLevelChange.Subscribe([self](int to) {
        if (StarAddController* live = self.get()) live->starLevelChange(to);
    });
}

void StarAddController::OnDisable() { unsubscribe(); }

void StarAddController::OnDestroy() { unsubscribe(); }

void StarAddController::unsubscribe() {
    EventManager& hub = EventManager::Instance();
    if (starToken_ != 0) hub.onStarChange.Unsubscribe(starToken_);
    if (levelToken_ != 0) hub.onStarLevelChange.Unsubscribe(levelToken_);
    // Zero stands for "not subscribed", so OnDestroy after OnDisable has nothing left to remove.
    starToken_ = levelToken_ = 0;
}

void StarAddController::Init() {
    currentStar = ApplicationModel::CurrentStar;
    currentStarLevel = ApplicationModel::CurrentStarLevel;
    // Must come before starChange, which prints this threshold and divides by it.
    maxStar = star_counter::thresholdOf(currentStarLevel);
    starChange(currentStar);
    if (Text* level = currentStarLevelText.get()) level->text = std::to_string(currentStarLevel + 1);
}

void StarAddController::starChange(int to) {
    currentStar = to;
    if (Text* stars = currentStarText.get()) stars->text = std::to_string(to) + "/" + std::to_string(maxStar);
    if (Image* fill = up.get()) fill->fillAmount = float(to) / float(maxStar);
}

// Redraws the level text only; the bar takes the new threshold at the next starChange.
void StarAddController::starLevelChange(int to) {
    currentStarLevel = to;
    maxStar = star_counter::thresholdOf(to);
    if (Text* level = currentStarLevelText.get()) level->text = std::to_string(to + 1);
}
