/*
 * Draws the track of stages up to the boss and animates the step to the next node. Init reduces
 * the stage number to a place from 1 to 5 and sets pictures and fill from it; Show then animates
 * onwards from that place, so Init has to run first. Node numbers start at 1, while the list of
 * nodes starts at 0.
 */
#include "hud/FinishStagePercentController.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Image.hpp"

using namespace platform;

namespace {

std::shared_ptr<Sprite> pictureAt(const std::vector<std::shared_ptr<Sprite>>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[i] : nullptr;
}

// Grows `image` to 1.1, then `turn` runs and it shrinks back to 1.
void pulseAndTurn(Image* image, std::function<void()> turn) {
    if (!image) return;
    Transform* t = image->transform();
    KillTweens(image->gameObject());
    ObjectRef<Image> ref(image);
    DOScale(t, 1.1f, FinishStagePercentController::kNodePulseSeconds).OnComplete([ref, turn] {
        if (!ref) return;
        turn();
        DOScale(ref->transform(), 1.0f, FinishStagePercentController::kNodePulseSeconds);
    });
}

}  // namespace

float FinishStagePercentController::FillAt(int place) {
    // Place 3 gives 0.6 - 0.1 = 0.5. Place 5 gives 0.9, which becomes 1; the small tolerance
    // covers float rounding just below 0.9.
    float fill = float(place) / float(kStagesPerBoss) - 0.1f;
    return fill >= 0.9f - 1e-4f ? 1.0f : fill;
}

void FinishStagePercentController::setNode(int node, int picture) {
    if (node < 1 || node > int(normalStageLst.size())) return;
    Image* image = normalStageLst[node - 1].get();
    if (!image) return;
    // A missing picture leaves the old sprite in place, but the tick below is still switched.
    if (auto sprite = pictureAt(normalSpriteLst, picture)) image->sprite = sprite;
    if (Transform* tick = image->transform()->GetChild(0)) tick->GetGameObject()->SetActive(picture == 2);
}

void FinishStagePercentController::setBoss(int picture) {
    if (Image* image = bossStage.get())
        if (auto sprite = pictureAt(bossSpriteLst, picture)) image->sprite = sprite;
}

void FinishStagePercentController::Init(int stage) {
    // Stage 7 becomes place 2; stages 5 and 10 leave remainder 0, which stands for the boss at
    // place 5.
    currentStage = stage % kStagesPerBoss;
    if (currentStage <= 0) currentStage = kStagesPerBoss;
    if (Image* fill = currentPercent.get())
        fill->fillAmount = currentStage == 1 ? 0.0f : float(currentStage) / float(kStagesPerBoss) - 0.1f;
    for (int node = 1; node < kStagesPerBoss; ++node) setNode(node, node < currentStage ? 2 : node == currentStage ? 1 : 0);
    setBoss(currentStage == kStagesPerBoss ? 1 : 0);
}

void FinishStagePercentController::Show() { StartSequence(show()); }

Sequence FinishStagePercentController::show() {
    // Taken once, so an Init during the waits below does not change which nodes this run turns.
    const int place = currentStage;
    co_await Wait(kShowDelaySeconds);
    if (place < kStagesPerBoss && place - 1 < int(normalStageLst.size()))
        pulseAndTurn(normalStageLst[place - 1].get(), [this, place] { setNode(place, 2); });

    // From place 2 the fill climbs from 0.3 to 0.5 in steps of 0.02, about ten waits. From place 5
    // FillAt(6) still returns 1, so the bar runs to the end.
    const float end = FillAt(place + 1);
    float fill = float(place) / float(kStagesPerBoss) - 0.1f;
    Image* bar = currentPercent.get();
    while (fill < end) {
        fill += kFillStep;
        if (bar) bar->fillAmount = fill;
        co_await Wait(kFillStepSeconds);
    }
    if (bar) bar->fillAmount = end;

    // `place` as an index is the node after the current one: place 3 turns node 4, place 4 turns
    // the boss, and after the boss nothing is left to turn.
    if (place <= 3 && place < int(normalStageLst.size()))
        pulseAndTurn(normalStageLst[place].get(), [this, place] { setNode(place + 1, 1); });
    else if (place == 4)
        pulseAndTurn(bossStage.get(), [this] { setBoss(1); });
}
