#include "menus/WinPage.hpp"

#include "hud/FinishAnimalPercentController.hpp"
#include "hud/FinishStagePercentController.hpp"
#include "level/GameManager.hpp"
#include "level/GameModel.hpp"
#include "menus/kit/ButtonClickSound.hpp"
#include "menus/kit/GameVideoButtonShowAnimation.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/PageActions.hpp"
#include "menus/UIManager.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/EventLogManager.hpp"
#include "services/I18n.hpp"
#include "services/KLOVADManager.hpp"

using namespace platform;

namespace {

GameObject* at(const std::vector<ObjectRef<GameObject>>& list, size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

void hideAll(const std::vector<ObjectRef<GameObject>>& list) {
    for (const ObjectRef<GameObject>& element : list)
        if (GameObject* object = element.get()) {
            object->transform()->localScale = glm::vec3(0.0f);
            object->SetActive(false);
        }
}

void setActive(const ObjectRef<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void WinPage::Show() {
    progress::EventBatch stageWon;  // the percent, the animal and the next stage are kept together
    flyBlock = false;
    if (UIManager* ui = UIManager::Instance()) ui->GameNumFinishShow();
    setActive(normalStage, false);
    setActive(animalStage, false);
    setActive(bossStage, false);
    // The counters are still those of the stage just won: NextLevel runs last.
    if (ApplicationModel::IsNormalStage() && ApplicationModel::CurrentStage % 5 == 3 &&
        KLOVADManager::Instance().IsRewardReady("reward", "default")) {
        typeName_ = "reward";
        showNormal(true);
    } else if (ApplicationModel::IsAnimalStage()) {
        typeName_ = "toy";
        showAnimal();
    } else if (ApplicationModel::IsBossStage()) {
        typeName_ = "boss";
        showBoss();
    } else {
        typeName_ = "normal";
        showNormal(false);
    }
    GameManager* driver = GameManager::Instance();
    EventLogManager::Instance().LogGameFinish(true, typeName_, driver ? driver->PlayerBallNum() : 0);
    if (ApplicationModel::IsAnimalStage()) {
        ApplicationModel::CouldShowRate = true;
        ApplicationModel::GetNextAnimalId();
    }
    AbstractMenuPage::Show();
    ApplicationModel::NextLevel();
}

void WinPage::showNormal(bool withVideo) {
    setActive(normalStage, true);
    GameObject* next = at(nomalBtnLst, 0);
    GameObject* video = at(nomalBtnLst, 1);
    if (GameObject* unused = withVideo ? next : video) unused->SetActive(false);
    addCoinNum = 150;

    const int index = ApplicationModel::CurrentAnimalIndex;
    const int p0 = ApplicationModel::CurrentAnimalPercent;
    if (index < int(ApplicationModel::WinAnimalPercentLst.size()))
        ApplicationModel::AddAniamlPercent(ApplicationModel::WinAnimalPercentLst[size_t(index)]);
    const int p1 = ApplicationModel::CurrentAnimalPercent;

    hideAll(normalLst);
    GameObject* button = withVideo ? video : next;
    if (button) {
        button->transform()->localScale = glm::vec3(0.0f);
        button->SetActive(false);
    }
    menus::RevealBanner(at(normalLst, 0));
    if (FinishStagePercentController* track = finishStagePercent.get()) track->Init(ApplicationModel::CurrentStage);
    if (GameObject* track = at(normalLst, 1)) {
        track->SetActive(true);
        DOScale(track->transform(), 1.0f, 0.2f)
            .SetEase(Ease::OutBack)
            .SetDelay(0.3f)
            .OnComplete([display = finishStagePercent] {
                if (FinishStagePercentController* stage = display.get()) stage->Show();
            });
    }
    FinishAnimalPercentController* completion = finishAnimalPercent.get();
    const bool animalShown = completion && completion->Init(index, p0, p1, AnimalPercentDelay);
    const float d = animalShown ? 2.4f : 1.5f;
    if (Text* label = normalBtnText.get())
        label->text = I18n::Instance().__("font", p1 >= 100 ? "rescue" : "continue", {});
    if (button) menus::PopIn(button, d + 0.2f);
    if (withVideo)
        if (GameVideoButtonShowAnimation* reveal = videoBtnAnimation.get())
            reveal->Show(normalVideoBtn.get(), d + 0.4f);
}

void WinPage::showAnimal() {
    setActive(animalStage, true);
    if (Image* picture = animalImage.get()) {
        picture->sprite = ApplicationModel::GetPhotoById(ApplicationModel::GetCurrentAnimalId(), false);
        picture->SetNativeSize();
    }
    hideAll(animalLst);
    menus::RevealBanner(at(animalLst, 0));
    const float delays[] = {0.3f, 0.4f, 0.6f};
    for (size_t i = 1; i < 4; ++i) menus::PopIn(at(animalLst, i), delays[i - 1]);
    EventLogManager::Instance().LogAnimalUnlock();
}

void WinPage::showBoss() {
    setActive(bossStage, true);
    hideAll(bossLst);
    menus::RevealBanner(at(bossLst, 0));
    menus::PopIn(at(bossLst, 1), 0.3f);
}

void WinPage::OnNextButtonClick() {
    if (flyBlock) return;
    menus::PlayButtonClick();
    nextStage();
}

void WinPage::OnGameRewardButtonClick() {
    if (flyBlock) return;
    menus::PlayButtonClick();
    // One video at a time: a second press while it plays does nothing.
    flyBlock = true;
    ObjectRef<WinPage> self(this);
    EventLogManager::Instance().GameVideoButtonClick("reward", {EventParam::Stage}, [self](bool) {
        WinPage* page = self.get();
        if (!page) return;
        if (GameVideoButtonShowAnimation* reveal = page->videoBtnAnimation.get())
            reveal->Stop(page->normalVideoBtn.get());
        page->nextStage();
    });
}

void WinPage::OnNoThanksButtonClick() {
    if (flyBlock) return;
    menus::PlayButtonClick();
    nextStage();
}

void WinPage::OnZooButtonClick() {
    menus::PlayButtonClick();
    if (GameModel* model = GameModel::Instance()) model->InitType = "win";
    menus::LeaveForZoo(ApplicationModel::CurrentAnimalIndex - 1, "win");
}

void WinPage::OnSkipNextButtonClick() {
    if (flyBlock) return;
    menus::PlayButtonClick();
    nextStage();
}

void WinPage::nextStage() {
    flyBlock = true;
    AbstractMenuPage::Hide(nullptr);
    if (UIManager* ui = UIManager::Instance()) ui->GameNumHide();
    if (GameManager* driver = GameManager::Instance()) driver->GameInit([] {
        if (UIManager* ui = UIManager::Instance()) ui->ChangePage(MenuPages::HomePage, "unknow");
    });
}
