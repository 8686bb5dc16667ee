// The win page's layout: its three panels (normal with the progress displays and the reward video, animal, boss).
#include "scenes/pages/PageLayouts.hpp"

#include "hud/FinishAnimalPercentController.hpp"
#include "hud/FinishStagePercentController.hpp"
#include "menus/WinPage.hpp"
#include "menus/kit/GameVideoButtonShowAnimation.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/InGameLayout.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {

using namespace platform;

WinPage* BuildWinPage(Transform* canvas) {
    GameObject* c = nullptr;
    WinPage* page = pageRoot<WinPage>("WinPage", canvas, &c);
    dimBackdrop(c->transform());
    page->videoBtnAnimation = page->gameObject()->AddComponent<GameVideoButtonShowAnimation>();

    GameObject* normal = stretched("NormalStage", c->transform());
    page->normalStage = normal;
    page->normalLst.push_back(banner(normal->transform(), "Level complete", {0.0f, 480.0f}, kCoral));
    CreateFinishDisplays(normal->transform(), 250.0f, -20.0f, page->finishStagePercent, page->finishAnimalPercent);
    page->normalLst.push_back(page->finishStagePercent->gameObject());
    page->normalLst.push_back(page->finishAnimalPercent->gameObject());
    Button* next = pillButton(
        "Next", normal->transform(), {0.0f, -360.0f}, {520.0f, 170.0f}, kCoral, nullptr,
        OnClick(page, &WinPage::OnNextButtonClick), 72.0f);
    page->normalBtnText = next->gameObject()->transform()->GetChild(0)->GetGameObject()->GetComponent<Text>();
    page->nomalBtnLst.push_back(next->gameObject());
    GameObject* videoGroup = placedElement("RewardVideo", normal->transform(), {0.0f, -360.0f}, {520.0f, 170.0f});
    pillButton(
        "Video", videoGroup->transform(), {0.0f, 0.0f}, {520.0f, 170.0f}, kMint, "Get x4",
        OnClick(page, &WinPage::OnGameRewardButtonClick), 72.0f);
    textButton(
        "NoThanks", videoGroup->transform(), {0.0f, -200.0f}, "No thanks", OnClick(page, &WinPage::OnNoThanksButtonClick),
        kWhite);
    page->nomalBtnLst.push_back(videoGroup);
    page->normalVideoBtn = videoGroup;

    GameObject* animal = stretched("AnimalStage", c->transform());
    page->animalStage = animal;
    page->animalLst.push_back(banner(animal->transform(), "Animal rescued", {0.0f, 480.0f}, kMint));
    // The picture keeps its own size (set when the page shows) on a round frame.
    GameObject* frame = placedElement("AnimalFrame", animal->transform(), {0.0f, 60.0f}, {460.0f, 460.0f});
    fillShape(frame, kSkyLow, ImageShape::Circle);
    GameObject* picture = placedElement("AnimalImage", frame->transform(), {0.0f, 0.0f}, {420.0f, 420.0f});
    page->animalImage = picture->AddComponent<Image>();
    page->animalImage->raycastTarget = false;
    page->animalLst.push_back(frame);
    page->animalLst.push_back(pillButton(
                                  "Zoo", animal->transform(), {-220.0f, -360.0f}, {380.0f, 170.0f}, kMint, "Zoo",
                                  OnClick(page, &WinPage::OnZooButtonClick), 72.0f)
                                  ->gameObject());
    page->animalLst.push_back(pillButton(
                                  "Next", animal->transform(), {220.0f, -360.0f}, {380.0f, 170.0f}, kCoral, "Next",
                                  OnClick(page, &WinPage::OnNextButtonClick), 72.0f)
                                  ->gameObject());

    GameObject* boss = stretched("BossStage", c->transform());
    page->bossStage = boss;
    page->bossLst.push_back(banner(boss->transform(), "Boss defeated", {0.0f, 480.0f}, kSkyBlue));
    page->bossLst.push_back(pillButton(
                                "Next", boss->transform(), {0.0f, -360.0f}, {520.0f, 170.0f}, kCoral, "Next",
                                OnClick(page, &WinPage::OnSkipNextButtonClick), 72.0f)
                                ->gameObject());
    return page;
}

}  // namespace scenes
