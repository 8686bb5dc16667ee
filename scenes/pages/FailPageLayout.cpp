// The fail page's layout: the banner, the progress displays, skip and retry.
#include "scenes/pages/PageLayouts.hpp"

#include "hud/FinishAnimalPercentController.hpp"
#include "hud/FinishStagePercentController.hpp"
#include "menus/FailPage.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/InGameLayout.hpp"
#include "scenes/LoadingScreens.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {

using namespace platform;

// Everything hangs on the container, not on the root, so hiding the container hides the whole
// page. The backdrop is built first so that the banner, displays and buttons draw over it.
FailPage* BuildFailPage(Transform* canvas) {
    GameObject* c = nullptr;
    FailPage* page = pageRoot<FailPage>("FailPage", canvas, &c);
    // The level display names the stage above the page: the backdrop leaves it in the light.
    dimBackdropBelow(c->transform(), kLevelDisplayHeight + TallScreenTopShift(Screen::width(), Screen::height()));
    page->failedBg = banner(c->transform(), "Level failed", {0.0f, 480.0f}, kDeepBlue);
    // Stores the two displays in the page's fields; the next two lines dereference them, so this
    // call has to come first.
    CreateFinishDisplays(c->transform(), 260.0f, 0.0f, page->finishStagePercent, page->finishAnimalPercent);
    page->stagePercent = page->finishStagePercent->gameObject();
    page->animalPercent = page->finishAnimalPercent->gameObject();
    // The page keeps only the button's object: its label is translated from the key and needs no
    // handle.
    page->skipBtn = pillButton(
                        "Skip", c->transform(), {0.0f, -300.0f}, {520.0f, 150.0f}, kDeepBlue, "Skip level",
                        OnClick(page, &FailPage::OnSkipButtonClick), 60.0f)
                        ->gameObject();
    // The null key leaves the label empty for the page to write.
    Button* retry = pillButton(
        "Retry", c->transform(), {0.0f, -500.0f}, {520.0f, 170.0f}, kDeepCoral, nullptr,
        OnClick(page, &FailPage::OnRetryButtonClick), 72.0f);
    page->retryBtn = retry->gameObject();
    // The label is the only child pillButton adds, so child 0 is the retry text. A child inserted
    // before it would break this lookup.
    page->retryBtnText = retry->gameObject()->transform()->GetChild(0)->GetGameObject()->GetComponent<Text>();
    return page;
}

}  // namespace scenes
