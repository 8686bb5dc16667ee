/*
 * Builds the panel after a loss, then takes the player on by a retry or a skip video. Show picks
 * one of two layouts; the ordinary one raises the animal's percent before it settles the skip
 * offer, the logged status and the retry text, because these depend on the new value. Both buttons
 * end in leave followed by a call on GameManager, and videoOpen_ holds them off while a video
 * runs.
 */
#include "menus/FailPage.hpp"

#include "hud/FinishAnimalPercentController.hpp"
#include "hud/FinishStagePercentController.hpp"
#include "level/GameManager.hpp"
#include "menus/kit/ButtonClickSound.hpp"
#include "menus/PageActions.hpp"
#include "menus/UIManager.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/EventLogManager.hpp"
#include "services/I18n.hpp"
#include "services/KLOVADManager.hpp"

using namespace platform;

namespace {

// Once the level is prepared again, play starts on it.
void startLevel() {
    if (GameManager* driver = GameManager::Instance()) driver->GameStart();
}

// The scale is zeroed as well as the object switched off, so one that is switched on again does
// not flash up at full size.
void hide(GameObject* element) {
    if (!element) return;
    element->transform()->localScale = glm::vec3(0.0f);
    element->SetActive(false);
}

void setRetryText(Text* text, const char* key) {
    if (text) text->text = I18n::Instance().__("font", key, {});
}

}  // namespace

void FailPage::Show() {
    videoOpen_ = false;
    // Lives until Show returns, so the percent gain and the log call in showPanel both fall inside
    // this batch.
    progress::EventBatch stageLost;
    if (UIManager* ui = UIManager::Instance()) ui->GameNumFinishShow();
    if (ApplicationModel::IsAnimalStage())
        showAnimalStagePanel();
    else
        showPanel();
    AbstractMenuPage::Show();
}

void FailPage::showAnimalStagePanel() {
    skipOffered_ = false;
    hide(animalPercent.get());
    hide(stagePercent.get());
    hide(skipBtn.get());
    setRetryText(retryBtnText.get(), "continue");
    hide(failedBg.get());
    hide(retryBtn.get());
    menus::RevealBanner(failedBg.get());
    menus::PopIn(retryBtn.get(), 0.3f);
}

void FailPage::showPanel() {
    const int index = ApplicationModel::CurrentAnimalIndex;
    const int p0 = ApplicationModel::CurrentAnimalPercent;
    if (index < int(ApplicationModel::FailAnimalPercentLst.size()))
        ApplicationModel::AddAniamlPercent(ApplicationModel::FailAnimalPercentLst[size_t(index)]);
    // Read back after the gain, so the decisions below follow what was stored; for an animal past
    // the end of the list nothing is added and p1 equals p0.
    const int p1 = ApplicationModel::CurrentAnimalPercent;

    // A complete animal is played next anyway: no skip is offered then.
    GameManager* driver = GameManager::Instance();
    skipOffered_ = p1 < 100 && driver && driver->DeadCount >= 2 &&
                   KLOVADManager::Instance().IsRewardReady("game_finish_skip", "default");
    EventLogManager::Instance().LogGameFinish(false, skipOffered_ ? "skip" : "fail", 0);
    setRetryText(retryBtnText.get(), p1 >= 100 ? "rescue" : "continue");

    for (GameObject* element : {failedBg.get(), stagePercent.get(), animalPercent.get(), skipBtn.get(), retryBtn.get()})
        hide(element);
    menus::RevealBanner(failedBg.get());
    if (FinishStagePercentController* track = finishStagePercent.get()) track->Init(ApplicationModel::CurrentStage);
    menus::PopIn(stagePercent.get(), 0.3f);
    FinishAnimalPercentController* completion = finishAnimalPercent.get();
    const bool animalShown = completion && completion->Init(index, p0, p1, AnimalPercentDelay);
    // The buttons wait for the animal display, which starts at 0.8 s: skip at 1.2 s and retry at
    // 1.4 s, or 0.3 s and 0.5 s when it is not shown.
    const float d = animalShown ? 1.2f : 0.3f;
    if (skipOffered_) {
        menus::PopIn(skipBtn.get(), d);
        menus::PopIn(retryBtn.get(), d + 0.2f);
    } else {
        menus::PopIn(retryBtn.get(), d);
    }
}

void FailPage::OnRetryButtonClick() {
    if (videoOpen_) return;
    progress::EventBatch retry;  // an animal stage entered on retry is kept whole
    menus::PlayButtonClick();
    EventLogManager::Instance().LogGameReTryButtonClick();
    // Has to come before GameInit, so that the animal stage is prepared instead of the lost level.
    if (ApplicationModel::CurrentAnimalPercent >= 100) ApplicationModel::FailToAnimalStage();
    leave();
    if (GameManager* driver = GameManager::Instance()) driver->GameInit(startLevel);
}

void FailPage::OnSkipButtonClick() {
    if (videoOpen_) return;
    menus::PlayButtonClick();
    // Set before the request, so a callback that came at once would still leave it cleared.
    videoOpen_ = true;
    ObjectRef<FailPage> self(this);
    EventLogManager::Instance().GameVideoButtonClick(
        "game_finish_skip", {EventParam::Stage}, [self](bool completed) {
            if (FailPage* page = self.get()) {
                page->videoOpen_ = false;
                page->leave();
            }
            GameManager* driver = GameManager::Instance();
            if (!driver) return;
            if (completed) {
                driver->GameSkip();
                return;
            }
            // Needs no test for a complete animal as the retry does: the skip is offered only
            // below 100 percent.
            driver->GameInit(startLevel);
        });
}

void FailPage::leave() {
    AbstractMenuPage::Hide(nullptr);
    if (UIManager* ui = UIManager::Instance()) ui->GameNumHide();
}
