/*
 * Shows an animal's progress as a picture that pops in and then fills from one percentage to
 * another. Init sets the starting state and a delayed scale tween, whose completion starts fill;
 * fill starts logoPulse when the target is at least 100. They share currentPercent, which drives
 * the filled picture.
 */
#include "hud/FinishAnimalPercentController.hpp"

#include <algorithm>
#include <string>

#include "platform/frame/Random.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

using namespace platform;

void FinishAnimalPercentController::Awake() {
    if (!thisAnimalBg) thisAnimalBg = gameObject()->GetComponent<Image>();
}

bool FinishAnimalPercentController::Init(int animalIndex, int currentAnimalPercent, int aimAnimalPercent,
                                         float delyTime) {
    // The shorter list sets the limit, since an animal needs both its empty and filled picture;
    // otherwise the object is hidden and false returned.
    const int pictures = int(std::min(animalBgSpriteLst.size(), animalInSpriteLst.size()));
    if (animalIndex < 0 || animalIndex >= pictures || !animalBgSpriteLst[size_t(animalIndex)] ||
        !animalInSpriteLst[size_t(animalIndex)]) {
        gameObject()->SetActive(false);
        return false;
    }
    currentAnimalIndex = animalIndex;
    if (Image* empty = thisAnimalBg.get()) {
        empty->sprite = animalBgSpriteLst[animalIndex];
        empty->SetNativeSize();
    }
    if (Image* filled = thisAnimalIn.get()) {
        filled->sprite = animalInSpriteLst[animalIndex];
        filled->SetNativeSize();
    }
    currentPercent = float(currentAnimalPercent);
    aimPercent = float(aimAnimalPercent);
    showPercent(currentAnimalPercent);
    if (GameObject* badge = logo.get()) {
        KillTweens(badge);
        badge->SetActive(false);
    }
    // Ends the previous run's pop, fill and pulse, so a repeated Init doesn't leave two animating
    // at once.
    KillTweens(gameObject());
    StopAllSequences();
    gameObject()->SetActive(true);
    transform()->localScale = glm::vec3(0.0f);
    // A tween waits out the delay: the pages draw this before they show themselves, when no
    // sequence of a hidden page could start.
    ObjectRef<FinishAnimalPercentController> self(this);
    // The callback checks self because the component may be gone once the delay and pop have
    // passed.
    DOScale(transform(), 1.0f, kPopSeconds).SetEase(Ease::OutBack).SetDelay(delyTime).OnComplete([self] {
        if (!self) return;
        self->StopSequence(self->fillCor);
        self->fillCor = self->StartSequence(self->fill());
    });
    return true;
}

// The label uses the argument but the fill uses currentPercent, so set that first; 25 fills a
// quarter.
void FinishAnimalPercentController::showPercent(int shown) {
    if (Text* text = percent.get()) text->text = std::to_string(shown) + "%";
    if (Image* filled = thisAnimalIn.get()) filled->fillAmount = currentPercent / 100.0f;
}

Sequence FinishAnimalPercentController::fill() {
    // A tenth of the distance: 30 to 80 moves 5 per step. With a target at or below the start, the
    // loop is skipped and the target shown directly.
    const float step = (aimPercent - currentPercent) / 10.0f;
    co_await Wait(kFillStartSeconds);
    while (currentPercent < aimPercent) {
        currentPercent += step;
        showPercent(RoundToInt(currentPercent));
        co_await Wait(kFillStepSeconds);
    }
    // Lands exactly on the target, whatever rounding the repeated additions left.
    currentPercent = aimPercent;
    showPercent(int(aimPercent));
    if (aimPercent >= 100.0f)
        if (GameObject* badge = logo.get()) {
            badge->SetActive(true);
            StartSequence(logoPulse());
        }
}

Sequence FinishAnimalPercentController::logoPulse() {
    for (;;) {
        GameObject* badge = logo.get();
        if (!badge || !badge->ActiveInHierarchy()) co_return;
        badge->transform()->localScale = glm::vec3(1.0f);
        // Four yoyo loops go up, down, up, down, ending back at scale 1.
        DOScale(badge->transform(), 1.1f, kLogoPulseSeconds).SetLoops(4, LoopType::Yoyo);
        co_await Wait(kLogoPulseEverySeconds);
    }
}
