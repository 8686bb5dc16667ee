/*
 * Drives a level's top display: stage name, level markers and a percentage that climbs towards a
 * target. Init rebuilds these from ApplicationModel and zeroes the count; FreshLevel and
 * OnlyShowStage then adjust the same scene objects. A percent event goes through percentChange,
 * which stores the target and starts a monitor sequence. All running monitors share
 * currentDespPercent and targetDespPercent, so two of them advance the number twice in a frame.
 */
#include "hud/GameNumController.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "events/ActiveSubscriptions.hpp"
#include "events/EventManager.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/frame/Random.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/I18n.hpp"
#include "services/LanguageHelper.hpp"

using namespace platform;

namespace {

// Holding the reference in a function-local static means it exists by the time anything asks for
// it, whatever order the program's globals are initialised in.
ObjectRef<GameNumController>& theGameNumController() {
    static ObjectRef<GameNumController> instance;
    return instance;
}

// The constant exists for its initialiser, which registers the reset at program start; nothing
// reads its value.
[[maybe_unused]] const bool resetRegisteredGameNumController =
    ProcessRecords::RegisterReset("GameNumController instance", [] { theGameNumController().reset(); });

void setActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

GameObject* at(const std::vector<ObjectRef<GameObject>>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[i].get() : nullptr;
}

// Scale 1 to `peak` and back, kPulseSeconds each way.
void pulse(GameObject* object, float peak, float delay = 0.0f) {
    if (!object) return;
    // An unfinished pulse must go first: it would fight the new one over the scale. Resetting to 1
    // then makes the yoyo return to full size rather than to a half-grown one.
    KillTweens(object);
    object->transform()->localScale = glm::vec3(1.0f);
    DOScale(object->transform(), peak, GameNumController::kPulseSeconds).SetLoops(2, LoopType::Yoyo).SetDelay(delay);
}

}  // namespace

GameNumController* GameNumController::Instance() { return theGameNumController().get(); }

void GameNumController::Awake() {
    if (!theGameNumController()) theGameNumController() = this;
    auto* subscriptions = gameObject()->AddComponent<ActiveSubscriptions>();
    subscriptions->Add(EventManager::Instance().OnPercentChange, [this](float to) { percentChange(to); });
}

void GameNumController::OnDestroy() {
    // A second copy never claimed the instance, so its destruction must leave the first one
    // registered.
    if (theGameNumController().get() == this) theGameNumController().reset();
}

void GameNumController::Init() {
    setActive(plate.get(), false);
    initStage();
    initPercent();
    initLevel();
    gameObject()->SetActive(true);
}

void GameNumController::initStage() {
    Text* name = currentStage.get();
    if (!name) return;
    I18n& words = I18n::Instance();
    std::string text = ApplicationModel::IsAnimalStage()
                           ? words.__("special")
                           : words.__("level") + " " + std::to_string(ApplicationModel::CurrentStage);
    if (LanguageHelper::GetLocaleCodeSystemLanguage() == "ru") {
        text = std::string(I18n::RussianFontTag) + text;
        name->fontSize = kRussianStageFontSize;
    }
    name->text = text;
}

void GameNumController::initPercent() {
    if (GameObject* background = down.get()) background->transform()->localScale = glm::vec3(1.0f);
    currentDespPercent = 0;
    targetDespPercent = 0;
    if (Text* text = percentText.get()) text->text = "0%";
    // The fill in use is hidden before `up` is reassigned; if it was another picture than
    // normalUp, it would otherwise stay visible beside it.
    if (Image* previous = up.get()) previous->gameObject()->SetActive(false);
    up = normalUp;
    if (Image* fill = up.get()) {
        fill->fillAmount = 0.0f;
        fill->gameObject()->SetActive(true);
    }
    setActive(down.get(), true);
}

void GameNumController::initLevel() {
    const bool normal = ApplicationModel::IsNormalStage();
    setActive(specialBadge.get(), !normal);
    if (Text* label = specialStage.get()) {
        label->gameObject()->SetActive(!normal);
        if (!normal)
            label->text = I18n::Instance().__("", ApplicationModel::IsAnimalStage() ? "toy stage" : "boss stage", {});
    }
    // HideLevel may have switched the row off, so it comes back on here even for special stages,
    // where the markers inside it are hidden one by one.
    setActive(level.get(), true);
    for (const auto* list : {&undoneLevelLst, &doneLevelLst})
        for (const auto& marker : *list) setActive(marker.get(), normal);
    setActive(currentLevel.get(), normal);
    if (normal) drawLevels(ApplicationModel::CurrentLevel);
}

void GameNumController::drawLevels(int current) {
    for (int i = 0; i < kLevelsPerStage; ++i) {
        GameObject* done = at(doneLevelLst, i);
        GameObject* undone = at(undoneLevelLst, i);
        // With `current` 1, marker 0 shows done, marker 1 gives its place to currentLevel and
        // marker 2 shows undone. With `current` 3, all three show done and currentLevel is not
        // moved.
        if (i < current) {
            setActive(done, true);
            setActive(undone, false);
        } else if (i == current) {
            setActive(done, false);
            setActive(undone, false);
            if (GameObject* marker = currentLevel.get(); marker && done)
                marker->transform()->localPosition = done->transform()->localPosition;
        } else {
            setActive(done, false);
            setActive(undone, true);
        }
    }
}

void GameNumController::FreshLevel() {
    if (!ApplicationModel::IsNormalStage()) return;
    // CurrentLevel must still be the index of the level just won when this runs, as the row is
    // drawn for the one after it.
    const int won = ApplicationModel::CurrentLevel;
    drawLevels(won + 1);
    pulse(down.get(), 1.2f);
    pulse(at(doneLevelLst, won), 1.3f);
    pulse(currentLevel.get(), 1.4f, kCurrentPulseDelaySeconds);
}

void GameNumController::OnlyShowStage() {
    setActive(plate.get(), true);
    initStage();
    // HideLevel covers the bar's background and the level row but not the fill, which has to be
    // hidden separately.
    if (Image* fill = up.get()) fill->gameObject()->SetActive(false);
    HideLevel();
}

void GameNumController::HideLevel() {
    setActive(down.get(), false);
    setActive(level.get(), false);
}

void GameNumController::percentChange(float to) {
    // Rounding down keeps 99.9 at 99, so 100 appears only once it is really reached.
    targetDespPercent = int(std::floor(to));
    StartSequence(monitor());
}

void GameNumController::showPercent() {
    if (Text* text = percentText.get()) text->text = std::to_string(currentDespPercent) + "%";
    if (Image* fill = up.get()) fill->fillAmount = float(currentDespPercent) / 100.0f;
}

Sequence GameNumController::monitor() {
    // Runs until the display hides, which stops every monitor at once.
    for (;;) {
        // A target below the shown number is not counted down to; the else branch jumps straight
        // to it.
        if (currentDespPercent < targetDespPercent)
            currentDespPercent += hud::PercentStep(targetDespPercent - currentDespPercent);
        else
            currentDespPercent = targetDespPercent;
        showPercent();
        co_await NextFrame();
    }
}

namespace hud {

int PercentStep(int d) {
    // Callers must pass a positive difference, since 0 or less would still give 1. No band's top
    // exceeds the smallest difference it serves (20 for 50 and up, 100 for 100 and up), so a step
    // cannot pass the target. A difference of 12 draws from 0 to 5, and a 0 simply leaves the
    // number unchanged for that step.
    if (d < 5) return 1;
    int low = 0, high = 5;
    if (d >= 500) low = 100, high = 499;
    else if (d >= 100) low = 10, high = 100;
    else if (d >= 50) low = 10, high = 20;
    else if (d >= 20) low = 5, high = 10;
    return std::min(d, RandomRange(low, high + 1));
}

}  // namespace hud
