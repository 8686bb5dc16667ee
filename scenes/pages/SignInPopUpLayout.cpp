// The daily sign-in popup's layout: the title, the week of day cells (four, then three with the
// seventh day twice as wide), the video claim and the plain claim under them, and the balance in
// the corner where the home page shows it.
#include "scenes/pages/PageLayouts.hpp"

#include <string>

#include "menus/DayController.hpp"
#include "menus/SignInPopUpController.hpp"
#include "menus/kit/GameVideoButtonShowAnimation.hpp"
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

namespace {

// Deep enough under white words and ink alike to read at a glance.
const glm::vec4 kClaimGreen{0.09f, 0.47f, 0.29f, 1.0f};
const glm::vec4 kSignedMint{0.78f, 0.91f, 0.84f, 1.0f};

constexpr float kCellHeight = 280.0f;

GameObject* look(const char* name, Transform* cell, glm::vec2 size, glm::vec4 colour) {
    GameObject* object = placedElement(name, cell, {0.0f, 0.0f}, size);
    fillShape(object, colour, ImageShape::RoundedRect, 36.0f);
    return object;
}

DayController* dayCell(Transform* panel, int day, glm::vec2 position, float width, SignInPopUpController* popup) {
    const std::string name = "Day" + std::to_string(day);
    GameObject* cell = placedElement(name.c_str(), panel, position, {width, kCellHeight});
    DayController* controller = cell->AddComponent<DayController>();
    const glm::vec2 size{width, kCellHeight};
    controller->unSignBg = look("UnSign", cell->transform(), size, kWhite);
    controller->todayBg = look("Today", cell->transform(), size, kSunflower);
    controller->signedBg = look("Signed", cell->transform(), size, kSignedMint);
    controller->dayText = codeLabel("DayText", cell->transform(), 44.0f, {0.0f, 80.0f}, {width - 20.0f, 60.0f});
    picture(placedElement("Coin", cell->transform(), {0.0f, 0.0f}, {96.0f, 96.0f}), CoinIcon());
    controller->coinText = codeLabel("CoinText", cell->transform(), 48.0f, {0.0f, -88.0f}, {width - 20.0f, 64.0f});
    GameObject* tick = placedElement("Tick", cell->transform(), {0.0f, 0.0f}, {112.0f, 112.0f});
    picture(tick, TickIcon(), kClaimGreen);
    controller->signedAready = tick;
    // The star sits on today's top corner, standing out of the cell like a badge.
    GameObject* star = placedElement("Star", cell->transform(), {width * 0.5f - 14.0f, kCellHeight * 0.5f + 8.0f}, {72.0f, 72.0f});
    picture(star, StarIcon());
    controller->todayStar = star;
    // The whole cell takes today's press; it is not tinted, so past and future days are not dimmed.
    GameObject* press = placedElement("Press", cell->transform(), {0.0f, 0.0f}, size);
    Image* hit = fillShape(press, {1.0f, 1.0f, 1.0f, 0.0f});
    hit->raycastTarget = true;
    Button* button = press->AddComponent<Button>();
    button->onClick = OnClick(popup, &SignInPopUpController::OnSignInButtonClick);
    controller->todayBtn = button;
    return controller;
}

Button* claimButton(const char* name, Transform* parent, glm::vec2 position, glm::vec2 size, glm::vec4 fill,
                    glm::vec4 ink, const char* key, float fontSize, std::function<void()> onClick) {
    GameObject* object = placedElement(name, parent, position, size);
    Image* image = fillShape(object, fill);
    image->raycastTarget = true;
    Button* button = object->AddComponent<Button>();
    button->targetGraphic = image;
    button->onClick = std::move(onClick);
    translatedLabel("Label", object->transform(), key, fontSize, {0.0f, 0.0f}, size - glm::vec2(40.0f, 0.0f), ink);
    return button;
}

}  // namespace

SignInPopUpController* BuildSignInPopUp(Transform* canvas) {
    GameObject* root = stretched("SignInPopUp", canvas);
    GameObject* background = stretched("Background", root->transform());
    dimBackdrop(background->transform());
    SignInPopUpController* popup = root->AddComponent<SignInPopUpController>();
    popup->background = background;
    popup->claimBtnShow = root->AddComponent<GameVideoButtonShowAnimation>();

    GameObject* panel = card(background->transform(), {0.0f, 20.0f}, {960.0f, 1260.0f});
    translatedLabel("Title", panel->transform(), "Daily reward", 84.0f, {0.0f, 520.0f}, {880.0f, 130.0f});

    const float step = 225.0f, narrow = 205.0f;
    for (int i = 0; i < 4; ++i)
        popup->dayControllerLst.push_back(
            dayCell(panel->transform(), i + 1, {(float(i) - 1.5f) * step, 280.0f}, narrow, popup));
    for (int i = 0; i < 2; ++i)
        popup->dayControllerLst.push_back(
            dayCell(panel->transform(), i + 5, {(float(i) - 1.5f) * step, -40.0f}, narrow, popup));
    popup->dayControllerLst.push_back(dayCell(panel->transform(), 7, {step, -40.0f}, narrow + step, popup));

    // Child 0 the video claim, child 1 the plain claim: the reveal's video group.
    GameObject* group = placedElement("ClaimGroup", panel->transform(), {0.0f, -330.0f}, {620.0f, 180.0f});
    Button* claim = claimButton("Claim", group->transform(), {0.0f, 0.0f}, {620.0f, 170.0f}, kClaimGreen, kWhite,
                                "Claim x3", 62.0f, OnClick(popup, &SignInPopUpController::OnSignInButtonClick));
    GameObject* videoMark = placedElement("Video", claim->gameObject()->transform(), {-232.0f, 0.0f}, {96.0f, 96.0f});
    picture(videoMark, VideoIcon());
    // The label makes room for the video mark on its left.
    RectTransform* claimLabel = claim->gameObject()->transform()->Find("Label")->GetGameObject()->GetComponent<RectTransform>();
    claimLabel->SetAnchoredPosition({60.0f, 0.0f});
    claimLabel->SetSizeDelta({440.0f, 170.0f});
    Button* plain = claimButton("Plain", group->transform(), {0.0f, -200.0f}, {440.0f, 130.0f}, kWhite, kInk, "Claim",
                                56.0f, OnClick(popup, &SignInPopUpController::OnBackButtonClick));
    popup->claimBtn = claim;
    popup->backBtn = plain;
    popup->claimGroup = group;

    // The balance where the home page keeps it, so the day's coins fly to the same corner. Built
    // after the card: the coins fly in among the counter's own parts, over the card.
    const float top = TallScreenTopShift(Screen::width(), Screen::height());
    RectTransform* coins =
        CoinCounter(background->transform(), {0.0f, 0.0f}, {300.0f, 100.0f})->gameObject()->GetComponent<RectTransform>();
    coins->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    coins->SetPivot({1.0f, 0.5f});
    coins->SetAnchoredPosition({-60.0f, -90.0f - top});

    background->SetActive(false);
    return popup;
}

}  // namespace scenes
