/*
 * Runs the timed revive offer. Show only prepares the page and starts the reveal sequence, which
 * later shows the container and starts the countdown sequence. The offer ends in one of three
 * ways, through the video button, the no-thanks button or the countdown, and each reports to the
 * level driver with GameContinue or Dead. The two sequence handles let Show, Hide and the buttons
 * cancel what is still pending.
 */
#include "menus/ReveivePage.hpp"

#include <algorithm>

#include <string>
#include <utility>

#include "level/GameManager.hpp"
#include "level/SkinController.hpp"
#include "menus/kit/ButtonClickSound.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/frame/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "services/EventLogManager.hpp"

using namespace platform;

// Does not call the base Show itself; the reveal does that after its first wait.
void ReveivePage::Show() {
    isBtnClick = false;
    GameManager* driver = GameManager::Instance();
    if (Text* text = addBallNum.get()) text->text = std::to_string(driver ? driver->ReviveBallNum() : 0);
    // A reveal or countdown left from an earlier showing would otherwise run beside the new one,
    // and could end the level too soon.
    if (reveal_) StopSequence(reveal_);
    stopCountdown();
    reveal_ = StartSequence(reveal());
}

Sequence ReveivePage::reveal() {
    // Shrunk before the wait, so the button is not seen at full size when the container appears.
    if (GameObject* video = continueBtn.get()) {
        KillTweens(video);
        video->transform()->localScale = glm::vec3(0.0f);
    }
    if (GameObject* decline = nothanksBtn.get()) decline->SetActive(false);
    if (SkinController* skins = SkinController::Instance())
        if (GameManager* driver = GameManager::Instance()) skins->SetColor(BallSlot, driver->CurrentColorId());
    co_await Wait(0.3f);

    AbstractMenuPage::Show();
    if (GameObject* video = continueBtn.get()) {
        // The completion may run after the button is gone, so it holds a reference it can test
        // instead of a bare pointer.
        ObjectRef<GameObject> pulsing(video);
        DOScale(video->transform(), 0.9f, 0.5f).SetEase(Ease::OutBack).OnComplete([pulsing] {
            if (GameObject* target = pulsing.get()) {
                // The pulse starts from exactly 0.9 and swings between 0.9 and 1.1 without end;
                // the KillTweens at the next reveal clears it.
                target->transform()->localScale = glm::vec3(0.9f);
                DOScale(target->transform(), 1.1f, 0.4f).SetLoops(-1, LoopType::Yoyo);
            }
        });
    }
    // Starts together with the visible page, not with Show. The no-thanks button comes 3 s later,
    // which leaves about 2 s of the five to press it.
    circleTimeFlowCor = StartSequence(circleTimeFlow());
    co_await Wait(3.0f);

    if (GameObject* decline = nothanksBtn.get()) {
        KillTweens(decline);
        decline->SetActive(true);
        decline->transform()->localScale = glm::vec3(0.0f);
        DOScale(decline->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack);
    }
}

Sequence ReveivePage::circleTimeFlow() {
    if (Image* ring = timeRatio.get()) ring->fillAmount = 1.0f;
    // Real time: the offer keeps its pace whatever the game's time scale.
    const double start = Time::realtimeSinceStartup();
    double elapsed = 0.0;
    // The ring is drawn each frame; the frame after the one that measured five seconds ends it.
    while (elapsed < CountdownSeconds) {
        // The fill is the share of time left: 1.25 s into the five gives 1 - 0.25 = 0.75.
        elapsed = Time::realtimeSinceStartup() - start;
        // The frame that crosses five seconds would draw a ring below empty.
        if (Image* ring = timeRatio.get())
            ring->fillAmount = float(std::clamp(1.0 - elapsed / CountdownSeconds, 0.0, 1.0));
        co_await NextFrame();
    }
    if (Image* ring = timeRatio.get()) ring->fillAmount = 0.0f;
    LogLine("duration: " + std::to_string(elapsed));
    // Cleared first: Dead hides this page, which stops the countdown, and this is it.
    circleTimeFlowCor = {};
    if (GameManager* driver = GameManager::Instance()) driver->Dead();
}

// Also clears the handle, so it can be called again with no countdown running, as Show, Hide and
// both buttons may do.
void ReveivePage::stopCountdown() {
    if (circleTimeFlowCor) StopSequence(circleTimeFlowCor);
    circleTimeFlowCor = {};
}

void ReveivePage::Hide(OnHideAnimationEnd _hide) {
    // Without this, a page hidden during the first 0.3 s would still show itself afterwards and
    // start a countdown.
    if (reveal_) StopSequence(reveal_);
    reveal_ = {};
    stopCountdown();
    AbstractMenuPage::Hide(std::move(_hide));
}

void ReveivePage::OnContinueButtonClick() {
    // Both buttons share this flag, so a press on one also shuts out the other.
    if (isBtnClick) return;
    isBtnClick = true;
    // Must come before the video: a countdown still running would call Dead while the video plays.
    stopCountdown();
    menus::PlayButtonClick();
    EventLogManager::Instance().GameVideoButtonClick("game_revive", {EventParam::Stage}, [](bool completed) {
        // Looked up when the video reports back, as the level driver may have changed or gone by
        // then. The callback uses nothing of the page.
        GameManager* driver = GameManager::Instance();
        if (!driver) return;
        if (completed)
            driver->GameContinue();
        else
            driver->Dead();
    });
}

void ReveivePage::OnNoThanksButtonClick() {
    if (isBtnClick) return;
    isBtnClick = true;
    stopCountdown();
    menus::PlayButtonClick();
    if (GameManager* driver = GameManager::Instance()) driver->Dead();
}
