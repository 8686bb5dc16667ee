/*
 * Paints the card from the stage progress, pops it in and lets a timed sequence hand play to the
 * level driver. That sequence is the only way onward here, so its handle is kept to allow a new
 * showing to cancel the old wait. Hiding shrinks the card first and leaves the rest to the base
 * page.
 */
#include "menus/LevelFinishPage.hpp"

#include <string>
#include <utility>

#include "level/GameManager.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/I18n.hpp"

using namespace platform;

namespace {

const glm::vec4 kMarkDone{1.0f, 0.60f, 0.25f, 1.0f};
const glm::vec4 kMarkToCome{0.13f, 0.25f, 0.42f, 0.18f};

}  // namespace

void LevelFinishPage::Show() {
    paintCard();
    AbstractMenuPage::Show();
    if (GameObject* card = levelFinish.get()) {
        KillTweens(card);
        card->transform()->localScale = glm::vec3(0.0f);
        DOScale(card->transform(), 1.0f, CardSeconds).SetEase(Ease::OutBack);
    }
    // A wait left from an earlier showing would prepare and start the level a second time.
    if (goOn_) StopSequence(goOn_);
    goOn_ = StartSequence(goOn());
}

void LevelFinishPage::paintCard() {
    // The driver has moved on to the stage's next level already: CurrentLevel levels are done.
    if (Text* text = stageText.get())
        text->text = I18n::Instance().__("font", "level", {}) + " " + std::to_string(ApplicationModel::CurrentStage);
    // With CurrentLevel at 2, marks 0 and 1 are filled and the rest stay pale.
    for (size_t i = 0; i < levelMarks.size(); ++i)
        if (Image* mark = levelMarks[i].get())
            mark->color = int(i) < ApplicationModel::CurrentLevel ? kMarkDone : kMarkToCome;
}

Sequence LevelFinishPage::goOn() {
    co_await Wait(NextLevelDelay);
    goOn_ = {};
    // The model becomes ready later, so the driver is looked up again then instead of being
    // captured.
    if (GameManager* driver = GameManager::Instance()) driver->GameInit([] {
        if (GameManager* ready = GameManager::Instance()) ready->GameStart();
    });
}

void LevelFinishPage::Hide(OnHideAnimationEnd _hide) {
    GameObject* card = levelFinish.get();
    if (!card) {
        AbstractMenuPage::Hide(std::move(_hide));
        return;
    }
    KillTweens(card);
    // The shrink is the page's hide motion: no other page change is taken while it runs.
    inAnimation = true;
    // The page may be gone by the time the shrink ends, so the tween holds a reference that can
    // turn null.
    ObjectRef<LevelFinishPage> self(this);
    DOScale(card->transform(), 0.0f, CardSeconds).SetEase(Ease::InBack).OnComplete([self, _hide] {
        if (LevelFinishPage* page = self.get()) {
            page->inAnimation = false;
            page->AbstractMenuPage::Hide(_hide);
        }
    });
}
