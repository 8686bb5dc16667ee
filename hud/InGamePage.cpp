/*
 * Runs the in-level page by resetting its warning and banner on each Show and then reacting to
 * shot-count events. Show puts the parts in their starting state before the base class shows the
 * page, so nothing from the previous level is seen. The warning's own active flag doubles as its
 * state: balldangeerShow reads it to decide whether a fade is to be started or stopped.
 */
#include "hud/InGamePage.hpp"

#include "events/ActiveSubscriptions.hpp"
#include "events/EventManager.hpp"
#include "level/GameManager.hpp"
#include "hud/UIColorController.hpp"
#include "menus/kit/ButtonClickSound.hpp"
#include "menus/kit/PageSwitcher.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/UITweens.hpp"
#include "platform/ui/Image.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/EventLogManager.hpp"

using namespace platform;

void InGamePage::Awake() {
    AbstractMenuPage::Awake();
    // The page shows exactly when its container is active: the handler follows the container.
    GameObject* root = container ? container.get() : gameObject();
    auto* subscriptions = root->AddComponent<ActiveSubscriptions>();
    subscriptions->Add(EventManager::Instance().OnPlayerBallNumChange, [this](int to) { balldangeerShow(to); });
}

void InGamePage::Show() {
    // The warning starts hidden even if few shots are left; it takes a shot-count event to bring
    // it up.
    balldangeerInit();
    specialInit();
    if (UIColorController* bar = colorBar.get()) bar->Init();
    AbstractMenuPage::Show();
}

void InGamePage::balldangeerInit() {
    Image* danger = ballDanger.get();
    if (!danger) return;
    // The pulse loops without end, so hiding the picture is not enough; the tween has to be
    // killed.
    KillTweens(danger->gameObject());
    danger->gameObject()->SetActive(false);
}

void InGamePage::specialInit() {
    GameObject* banner = specialStage.get();
    if (!banner) return;
    // A shrink left from an earlier showing would otherwise go on scaling this banner and hide it
    // early.
    KillTweens(banner);
    if (ApplicationModel::IsNormalStage()) {
        banner->SetActive(false);
        return;
    }
    const bool boss = ApplicationModel::IsBossStage();
    Transform* t = banner->transform();
    if (Transform* child = t->GetChild(0)) child->GetGameObject()->SetActive(boss);
    if (Transform* child = t->GetChild(1)) child->GetGameObject()->SetActive(!boss);
    banner->SetActive(true);
    // The previous shrink ended at scale 0, so the size is restored before the next one.
    t->localScale = glm::vec3(1.0f);
    ObjectRef<GameObject> ref(banner);
    DOScale(t, 0.0f, kBannerShrinkSeconds).SetDelay(kBannerHoldSeconds).SetEase(Ease::InBack).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

void InGamePage::balldangeerShow(int to) {
    Image* danger = ballDanger.get();
    if (!danger) return;
    GameObject* object = danger->gameObject();
    const bool shown = object->ActiveSelf();
    if (to < kDangerBelow) {
        // Going from 5 shots to 4 finds the warning up already and leaves its fade or pulse
        // undisturbed.
        if (shown) return;
        danger->color = {1.0f, 1.0f, 1.0f, 0.0f};
        object->SetActive(true);
        ObjectRef<Image> ref(danger);
        DOFade(danger, 1.0f, kDangerFadeInSeconds).OnComplete([ref] {
            if (ref) DOFade(ref.get(), kDangerPulseAlpha, kDangerPulseSeconds).SetLoops(-1, LoopType::Yoyo);
        });
        return;
    }
    if (shown) {
        KillTweens(object);
        object->SetActive(false);
    }
}

void InGamePage::OnSettingBtnClick() {
    // Busy: the model moving on its own, touch blocked or a colouring wave.
    if (GameManager* driver = GameManager::Instance();
        driver && (driver->IsModelAction || driver->IsBlockedTouch || driver->IsColoring))
        return;
    menus::PlayButtonClick();
    EventLogManager::Instance().LogGameSettingClick();
    if (PageSwitcher* pages = PageSwitcher::Instance()) pages->SettingPopUpInGameShow();
}
