// The revive offer's layout: the countdown ring around the ball in hand and the shots a revive gives, the video button and no thanks.
#include "scenes/pages/PageLayouts.hpp"

#include "menus/ReveivePage.hpp"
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

ReveivePage* BuildReveivePage(Transform* canvas, GameObject** ball) {
    GameObject* c = nullptr;
    ReveivePage* page = pageRoot<ReveivePage>("ReveivePage", canvas, &c);
    dimBackdrop(c->transform());
    // Two lines where a language needs them ("¡Te quedaste sin bolas!").
    translatedLabel("Title", c->transform(), "Out of balls!", 96.0f, {0.0f, 560.0f}, {980.0f, 240.0f}, kWhite);
    GameObject* ring = placedElement("TimeRing", c->transform(), {0.0f, 150.0f}, {440.0f, 440.0f});
    fillShape(ring, kWhite, ImageShape::Circle);
    GameObject* time = placedElement("TimeRatio", ring->transform(), {0.0f, 0.0f}, {440.0f, 440.0f});
    page->timeRatio = fillShape(time, kSunflower, ImageShape::Circle);
    page->timeRatio->type = ImageType::Filled;
    page->timeRatio->fillMethod = FillMethod::Radial360;
    page->timeRatio->fillOrigin = 2;
    GameObject* face = placedElement("Face", ring->transform(), {0.0f, 0.0f}, {350.0f, 350.0f});
    fillShape(face, kSkyLow, ImageShape::Circle);
    // The ball in hand above the shots the revive gives.
    *ball = CreateInterfaceBallHolder("Ball", face->transform(), 100.0f, PageBallLayer());
    (*ball)->transform()->localPosition = {0.0f, 95.0f, -100.0f};
    page->addBallNum = codeLabel("AddBallNum", face->transform(), 110.0f, {0.0f, -20.0f}, {320.0f, 120.0f}, kDeepCoral);
    translatedLabel("Balls", face->transform(), "balls", 52.0f, {0.0f, -112.0f}, {320.0f, 70.0f});

    page->continueBtn = pillButton(
                            "Continue", c->transform(), {0.0f, -330.0f}, {520.0f, 170.0f}, kMint, "Revive",
                            OnClick(page, &ReveivePage::OnContinueButtonClick), 62.0f)
                            ->gameObject();
    page->nothanksBtn =
        textButton(
            "NoThanks", c->transform(), {0.0f, -540.0f}, "No thanks", OnClick(page, &ReveivePage::OnNoThanksButtonClick), kWhite)
            ->gameObject();
    return page;
}

}  // namespace scenes
