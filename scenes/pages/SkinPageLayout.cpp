// The skins page's layout: the ball, its name, the way to the next skin and back.
#include "scenes/pages/PageLayouts.hpp"

#include "menus/SkinPage.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {

using namespace platform;

SkinPage* BuildSkinPage(Transform* canvas) {
    GameObject* c = nullptr;
    SkinPage* page = pageRoot<SkinPage>("SkinPage", canvas, &c);
    Image* back = fillShape(stretched("Background", c->transform()), kSkyLow, ImageShape::Rect, 0.0f);
    back->raycastTarget = true;
    translatedLabel("Title", c->transform(), "Skins", 110.0f, {0.0f, 640.0f}, {900.0f, 150.0f}, kInk);
    GameObject* ball = placedElement("Ball", c->transform(), {0.0f, 330.0f}, {300.0f, 300.0f});
    fillShape(ball, kCoral, ImageShape::Circle);
    GameObject* shine = placedElement("Shine", ball->transform(), {-60.0f, 60.0f}, {80.0f, 80.0f});
    fillShape(shine, {1.0f, 1.0f, 1.0f, 0.55f}, ImageShape::Circle);
    page->skinText = codeLabel("SkinText", c->transform(), 72.0f, {0.0f, 90.0f}, {400.0f, 100.0f});
    GameObject* track = placedElement("Track", c->transform(), {0.0f, -20.0f}, {640.0f, 56.0f});
    fillShape(track, kTrack);
    GameObject* bar = placedElement("Percent", track->transform(), {0.0f, 0.0f}, {640.0f, 56.0f});
    page->percent = fillShape(bar, kSunflower);
    page->percent->type = ImageType::Filled;
    page->percent->fillMethod = FillMethod::Horizontal;
    GameObject* tail = placedElement("TailGroup", c->transform(), {0.0f, -180.0f}, {900.0f, 120.0f});
    translatedLabel("Hint", tail->transform(), "Beat boss stages to win new skins", 50.0f, {0.0f, 0.0f},
                    {900.0f, 120.0f});
    page->tailGroup = tail;
    pillButton(
        "Back", c->transform(), {0.0f, -620.0f}, {440.0f, 160.0f}, kSkyBlue, "Back",
        OnClick(page, &SkinPage::OnBackButtonClick), 64.0f);
    return page;
}

}  // namespace scenes
