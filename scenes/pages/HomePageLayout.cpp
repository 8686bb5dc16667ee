// The home page's layout: the level line and its badge, settings, the tap hint, play, the zoo group and skins.
#include "scenes/pages/PageLayouts.hpp"

#include "menus/HomePage.hpp"
#include "menus/kit/ButtonScaleAni.hpp"
#include "menus/kit/HeadCoinController.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Icons.hpp"
#include "scenes/LoadingScreens.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {

using namespace platform;

HomePage* BuildHomePage(Transform* canvas) {
    GameObject* c = nullptr;
    HomePage* page = pageRoot<HomePage>("HomePage", canvas, &c);
    const float top = TallScreenTopShift(Screen::width(), Screen::height());

    page->level = codeLabel("Level", c->transform(), 96.0f, {0.0f, -220.0f - top}, {900.0f, 130.0f}, kInk);
    page->level->gameObject()->GetComponent<RectTransform>()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    page->level->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, -220.0f - top});

    GameObject* badge = placedElement("SpecialStage", c->transform(), {0.0f, -340.0f - top}, {520.0f, 110.0f}, {0.5f, 1.0f});
    GameObject* boss = placedElement("Boss", badge->transform(), {0.0f, 0.0f}, {520.0f, 110.0f});
    fillShape(boss, kDeepCoral);
    translatedLabel("Label", boss->transform(), "boss stage", 54.0f, {0.0f, 0.0f}, {500.0f, 100.0f}, inkFor(kDeepCoral));
    GameObject* animal = placedElement("Animal", badge->transform(), {0.0f, 0.0f}, {520.0f, 110.0f});
    fillShape(animal, kMint);
    translatedLabel("Label", animal->transform(), "toy stage", 54.0f, {0.0f, 0.0f}, {500.0f, 100.0f}, inkFor(kMint));
    page->specialStage = badge;

    page->setting = pillButton(
        "Setting", c->transform(), {60.0f, -90.0f - top}, {370.0f, 120.0f}, kDeepBlue, "Settings",
        OnClick(page, &HomePage::OnSettingButtonClick), 44.0f);
    RectTransform* settingRect = page->setting->gameObject()->GetComponent<RectTransform>();
    settingRect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    settingRect->SetPivot({0.0f, 0.5f});
    settingRect->SetAnchoredPosition({60.0f, -90.0f - top});

    // The balance, top right across from the settings button.
    RectTransform* coins = CoinCounter(c->transform(), {0.0f, 0.0f}, {300.0f, 100.0f})->gameObject()->GetComponent<RectTransform>();
    coins->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    coins->SetPivot({1.0f, 0.5f});
    coins->SetAnchoredPosition({-60.0f, -90.0f - top});

    // White words right over the model: a dark plate under them keeps them readable over its
    // lightest balls and the bright water alike (the page whitens and fades the words themselves).
    GameObject* tapPlate = placedElement("TapPlate", c->transform(), {0.0f, -330.0f}, {780.0f, 120.0f});
    fillShape(tapPlate, kShade);
    GameObject* tap = placedElement("Tap", c->transform(), {0.0f, -380.0f}, {700.0f, 260.0f});
    translatedLabel("Label", tap->transform(), "Tap to play", 70.0f, {0.0f, 50.0f}, {700.0f, 100.0f}, kWhite);
    GameObject* finger = placedElement("Pulse", tap->transform(), {0.0f, -60.0f}, {90.0f, 90.0f});
    fillShape(finger, kWhite, ImageShape::Circle);
    page->tap = tap;

    // The play button on the right, the zoo group on the left at its height, the skins button on
    // the right edge above them; the page puts their x where the screen's width says.
    page->playBtn = pillButton(
        "Play", c->transform(), {250.0f, -700.0f}, {380.0f, 170.0f}, kDeepCoral, "Play",
        OnClick(page, &HomePage::OnPlayButtonClick), 72.0f);
    GameObject* zooGroup = placedElement("ZooGroup", c->transform(), {-250.0f, -700.0f}, {380.0f, 170.0f});
    page->zooButton = pillButton(
        "Zoo", zooGroup->transform(), {0.0f, 0.0f}, {380.0f, 170.0f}, kMint, "Zoo",
        OnClick(page, &HomePage::OnZooButtonClick), 72.0f);
    GameObject* attentionBadge = placedElement("Badge", zooGroup->transform(), {0.0f, 0.0f}, {70.0f, 70.0f});
    fillShape(attentionBadge, kSunflower, ImageShape::Circle);
    attentionBadge->SetActive(false);
    ButtonScaleAni* attention = page->zooButton->gameObject()->AddComponent<ButtonScaleAni>();
    attention->_up = attentionBadge;
    GameObject* lock = placedElement("Lock", zooGroup->transform(), {0.0f, 0.0f}, {380.0f, 170.0f});
    fillShape(lock, kLockedGrey);
    translatedLabel("Label", lock->transform(), "Locked", 56.0f, {0.0f, 0.0f}, {360.0f, 150.0f}, kWhite);
    page->zooZheZhao = lock;
    GameObject* hint = placedElement("LockHint", zooGroup->transform(), {80.0f, 20.0f}, {620.0f, 120.0f});
    // White words rising over the sky and the model, on a dark plate of their own (the hint's
    // own picture: its child 0 stays the words the page whitens and fades).
    fillShape(hint, kShade);
    translatedLabel("Label", hint->transform(), "Rescue an animal to open the zoo", 46.0f, {0.0f, 0.0f},
                    {620.0f, 120.0f}, kWhite);
    hint->SetActive(false);
    page->zooLockText = hint;
    page->zooBtnGroup = zooGroup;

    // Only while progress is not saved: why, low on the screen on a dark plate.
    GameObject* notKept = placedElement("NotKept", c->transform(), {0.0f, 100.0f}, {1000.0f, 140.0f}, {0.5f, 0.0f});
    fillShape(notKept, {kInk.r, kInk.g, kInk.b, 0.88f}, ImageShape::RoundedRect, 36.0f);
    codeLabel("Label", notKept->transform(), 36.0f, {0.0f, 0.0f}, {940.0f, 130.0f}, kWhite)->wordWrap = true;
    notKept->SetActive(false);
    page->notKept = notKept;

    // The page puts the skins button's pivot on the screen's right edge; the pivot lies a margin
    // to the right of the button, so the button itself stays on the screen.
    constexpr glm::vec2 kSkinsSize{320.0f, 130.0f};
    constexpr float kSkinsMargin = 40.0f;
    page->skinBtn = pillButton(
        "Skins", c->transform(), {540.0f, -480.0f}, kSkinsSize, kSunflower, "Skins",
        OnClick(page, &HomePage::OnSkinButtonClick), 46.0f);
    // Dark words: white ones would not stand out from the sunflower.
    page->skinBtn->gameObject()->transform()->GetChild(0)->GetGameObject()->GetComponent<Text>()->color = kInk;
    page->skinBtn->gameObject()->GetComponent<RectTransform>()->SetPivot({1.0f + kSkinsMargin / kSkinsSize.x, 0.5f});
    page->skinBtn->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({540.0f, -480.0f});
    return page;
}

}  // namespace scenes
