/*
 * Keeps the colour bar in step with the level driver: Init paints everything from its current
 * values, and three event handlers apply later changes. A shot's shift is split over two of them,
 * with the next ball's active flag as the link. onCurrentColorChange hides the next ball after
 * moving the current one into its place, and onNextColorChange shows it again if shots remain. The
 * next-colour event therefore has to arrive between two current-colour events, or the second is
 * taken for the end of the shots.
 */
#include "hud/UIColorController.hpp"

#include <string>

#include "events/ActiveSubscriptions.hpp"
#include "events/EventManager.hpp"
#include "level/GameManager.hpp"
#include "level/SkinController.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Text.hpp"

using namespace platform;

namespace {

int playerBallNum() {
    GameManager* driver = GameManager::Instance();
    return driver ? driver->PlayerBallNum() : 0;
}

void paintSlot(int slot, int colorId) {
    if (SkinController* skins = SkinController::Instance()) skins->SetColor(slot, colorId);
}

}  // namespace

void UIColorController::Awake() {
    auto* subscriptions = gameObject()->AddComponent<ActiveSubscriptions>();
    EventManager& hub = EventManager::Instance();
    subscriptions->Add(hub.OnCurrentColorChange, [this](int to) { onCurrentColorChange(to); });
    subscriptions->Add(hub.OnNextColorChange, [this](int to) { onNextColorChange(to); });
    subscriptions->Add(hub.OnPlayerBallNumChange, [this](int to) { onPlayerBallNumChange(to); });
}

void UIColorController::Init() {
    if (GameObject* effect = currentEffGo.get()) effect->SetActive(false);
    gameObject()->SetActive(true);
    initBallNum();
    initBall();
}

void UIColorController::initBallNum() {
    Text* counter = ballNumText.get();
    if (!counter) return;
    // An emptied bar has its counter switched off, so a new showing must switch it on again.
    counter->gameObject()->SetActive(true);
    counter->text = "X" + std::to_string(playerBallNum());
}

void UIColorController::initBall() {
    if (GameObject* current = currentBall.get()) {
        CompleteTweens(current);  // a slide still running ends at its rest size
        current->transform()->localPosition = kCurrentBallPos;
        current->SetActive(true);
    }
    GameManager* driver = GameManager::Instance();
    // Without a driver both slots fall back to colour id 0.
    currentColorId = driver ? driver->CurrentColorId() : 0;
    paintSlot(SkinController::CurrentBallSlot, currentColorId);
    if (GameObject* next = nextBall.get()) {
        next->transform()->localPosition = kNextBallPos;
        next->SetActive(true);
    }
    nextColorId = driver ? driver->NextColorId() : 0;
    paintSlot(SkinController::NextBallSlot, nextColorId);
}

void UIColorController::onCurrentColorChange(int to) {
    GameObject* current = currentBall.get();
    GameObject* next = nextBall.get();
    if (!current || !next) return;
    // onNextColorChange left the next ball hidden when one shot or fewer remained, so there is
    // nothing to slide in.
    if (!next->ActiveSelf()) {
        current->SetActive(false);
        if (GameObject* effect = currentEffGo.get()) effect->SetActive(false);
        if (Text* counter = ballNumText.get()) counter->gameObject()->SetActive(false);
        return;
    }
    // The slide of a shift before this one ends where it rests, so the rest place is read right.
    CompleteTweens(current);
    Transform* t = current->transform();
    // The rest place is read before the jump. From Init's places, the holder goes from (0, 250,
    // -120) to (-289, 260, -90) and slides back in 0.1 seconds.
    const glm::vec3 restPosition = t->localPosition;
    const glm::vec3 restScale = t->localScale;
    t->localPosition = next->transform()->localPosition;
    t->localScale = next->transform()->localScale;
    currentColorId = to;
    paintSlot(SkinController::CurrentBallSlot, to);
    next->SetActive(false);
    DOLocalMove(t, restPosition, kShiftSeconds);
    DOScale(t, restScale, kShiftSeconds);
}

void UIColorController::onNextColorChange(int to) {
    GameObject* next = nextBall.get();
    if (!next) return;
    next->SetActive(true);
    nextColorId = to;
    paintSlot(SkinController::NextBallSlot, to);
    // The count is read from the driver, which must already have taken off the shot just fired
    // when it raises this event.
    if (playerBallNum() <= 1) next->SetActive(false);
}

void UIColorController::onPlayerBallNumChange(int to) {
    Text* counter = ballNumText.get();
    if (!counter) return;
    // Only the text changes, so a counter hidden with the emptied bar stays hidden until
    // initBallNum. A count of 0 reads "X0".
    counter->text = to < 0 ? std::string() : "X" + std::to_string(to);
}
