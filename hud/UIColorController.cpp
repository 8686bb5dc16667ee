#include "hud/UIColorController.hpp"

#include <string>

#include "events/ActiveSubscriptions.hpp"
#include "events/EventManager.hpp"
#include "hud/LevelDriverView.hpp"
#include "hud/SkinSlots.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Text.hpp"

using namespace platform;

namespace {

void setActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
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
    setActive(currentEffGo.get(), false);
    gameObject()->SetActive(true);
    initBallNum();
    initBall();
}

void UIColorController::initBallNum() {
    Text* counter = ballNumText.get();
    if (!counter) return;
    counter->gameObject()->SetActive(true);
    counter->text = "X" + std::to_string(hud::DriverPlayerBallNum());
}

void UIColorController::initBall() {
    if (GameObject* current = currentBall.get()) {
        CompleteTweens(current);  // a slide still running ends at its rest size
        current->transform()->localPosition = kCurrentBallPos;
        current->SetActive(true);
    }
    currentColorId = hud::DriverCurrentColorId();
    hud::SkinSetColor(hud::kCurrentBallSlot, currentColorId);
    if (GameObject* next = nextBall.get()) {
        next->transform()->localPosition = kNextBallPos;
        next->SetActive(true);
    }
    nextColorId = hud::DriverNextColorId();
    hud::SkinSetColor(hud::kNextBallSlot, nextColorId);
}

void UIColorController::onCurrentColorChange(int to) {
    GameObject* current = currentBall.get();
    GameObject* next = nextBall.get();
    if (!current || !next) return;
    if (!next->ActiveSelf()) {
        current->SetActive(false);
        setActive(currentEffGo.get(), false);
        if (Text* counter = ballNumText.get()) counter->gameObject()->SetActive(false);
        return;
    }
    // The slide of a shift before this one ends where it rests, so the rest place is read right.
    CompleteTweens(current);
    Transform* t = current->transform();
    const glm::vec3 restPosition = t->localPosition;
    const glm::vec3 restScale = t->localScale;
    t->localPosition = next->transform()->localPosition;
    t->localScale = next->transform()->localScale;
    currentColorId = to;
    hud::SkinSetColor(hud::kCurrentBallSlot, to);
    next->SetActive(false);
    DOLocalMove(t, restPosition, kShiftSeconds);
    DOScale(t, restScale, kShiftSeconds);
}

void UIColorController::onNextColorChange(int to) {
    GameObject* next = nextBall.get();
    if (!next) return;
    next->SetActive(true);
    nextColorId = to;
    hud::SkinSetColor(hud::kNextBallSlot, to);
    if (hud::DriverPlayerBallNum() <= 1) next->SetActive(false);
}

void UIColorController::onPlayerBallNumChange(int to) {
    Text* counter = ballNumText.get();
    if (!counter) return;
    counter->text = to < 0 ? std::string() : "X" + std::to_string(to);
}
