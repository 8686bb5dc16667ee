/*
 * Checks that a slider keeps its value within 0 to 1 and sizes its fill to that share of the
 * track, measured as the fill's rectangle on screen. One test builds the whole bar, the other a
 * slider alone.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameObject.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"

namespace {

using namespace platform;

// A 600 x 40 track in the middle of the reference screen with its fill inside it.
struct Bar {
    Bar() {
        Screen::SetSize(1080, 1920);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* track = GameObject::Create("Track", canvas->transform());
        track->AddComponent<RectTransform>()->SetSize({600.0f, 40.0f});
        slider = track->AddComponent<Slider>();
        GameObject* fillObject = GameObject::Create("Fill", track->transform());
        fill = fillObject->AddComponent<RectTransform>();
        fill->SetPivot({0.0f, 0.5f});
        // Both anchors sit on the track's left edge and span its height, so a zero size delta
        // means no width and the full 40 high.
        fill->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        fill->SetSizeDelta({0.0f, 0.0f});
        fill->SetAnchoredPosition({0.0f, 0.0f});
        slider->fillRect = fill;
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
};

TEST(SliderTest, TheFillReachesTheValuesShareOfTheTrackFromItsLeftEdge) {
    Bar bar;
    const struct { float set, shown; } cases[] = {{0.45f, 0.45f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.7f, 1.0f}, {-0.2f, 0.0f}};
    for (const auto& c : cases) {
        bar.slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(bar.slider->value(), c.shown) << c.set;
        // One canvas unit is one pixel here: the centred track starts at 540 - 300 = 240, and 0.45
        // fills 270 of its 600.
        Rect onScreen = bar.fill->GetScreenRect();
        EXPECT_NEAR(onScreen.x, 240.0f, 1e-3f) << c.set;
        EXPECT_NEAR(onScreen.width, 600.0f * c.shown, 1e-3f) << c.set;
        EXPECT_NEAR(onScreen.height, 40.0f, 1e-3f) << c.set;
    }
}

TEST(SliderTest, AValueWithoutAFillIsStillKept) {
    GameObject* object = GameObject::Create("Bare");
    // No canvas and no fill: fillRect is never assigned, and SetValue must still work.
    Slider* slider = object->AddComponent<Slider>();
    slider->SetValue(0.3f);
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
}

}  // namespace
