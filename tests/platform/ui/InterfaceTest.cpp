#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Mask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "tests/support/VectorCompare.hpp"

namespace {

using namespace platform;

void expectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 1e-3f) << what;
    EXPECT_NEAR(r.y, y, 1e-3f) << what;
    EXPECT_NEAR(r.width, w, 1e-3f) << what;
    EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

TEST(CanvasScale, FactorForEachScreen) {
    const struct { int w, h; float k; } cases[] = {
        {1080, 1920, 1.0f},
        {540, 960, 0.5f},
        {1080, 2400, 1.0f},      // taller: the width decides
        {1440, 1920, 1.0f},      // wider: the height decides
        {720, 1600, 720.0f / 1080.0f},
        {1920, 1080, 1080.0f / 1920.0f},  // landscape window
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Canvas::ComputeScaleFactor(c.w, c.h), c.k) << c.w << "x" << c.h;
}

TEST(RectLayoutMath, AnchorsPivotAndSize) {
    const Rect parent{-540, -960, 1080, 1920};  // a canvas seen from its centre
    const struct {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta;
        Rect rect;
        glm::vec2 reference;
    } cases[] = {
        {"centre point, centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {-100, -50, 200, 100}, {0, 0}},
        {"stretch, inset 20 all round", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {-520, -940, 1040, 1880}, {0, 0}},
        {"upper-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {300, 120}, {-300, -120, 300, 120}, {540, 960}},
        {"lower-left corner, centre pivot", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {-50, -50, 100, 100}, {-540, -960}},
        {"top strip stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {-540, -200, 1080, 200}, {0, 960}},
        {"bottom half, pivot low", {0, 0}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {-540, 0, 1080, 960}, {0, -960}},
    };
    for (const auto& c : cases) {
        RectLayout l = ComputeRectLayout(parent, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta);
        expectRect(l.rect, c.rect.x, c.rect.y, c.rect.width, c.rect.height, c.name);
        EXPECT_TRUE(VectorNear(l.anchorReference, c.reference, 1e-3f)) << c.name;
    }
}

class InterfaceScene : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // An element with a rectangle under `parent` (the canvas when null).
    GameObject* element(const char* name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 position, glm::vec2 sizeDelta, glm::vec2 pivot = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, (parent ? parent : canvasObject)->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(position);
        return go;
    }
    // A centred box of `size` at `position` (canvas units from the parent's centre) with an image.
    Image* imageAt(const char* name, GameObject* parent, glm::vec2 position, glm::vec2 size) {
        GameObject* go = element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return go->AddComponent<Image>();
    }
    Button* buttonAt(const char* name, GameObject* parent, glm::vec2 position, glm::vec2 size, int* clicks) {
        Image* img = imageAt(name, parent, position, size);
        auto* b = img->gameObject()->AddComponent<Button>();
        b->targetGraphic = img;
        b->onClick = [clicks] { ++*clicks; };
        return b;
    }
    static glm::vec2 screenOf(glm::vec2 canvasFromCentre, float k = 1.0f) {
        return glm::vec2(Screen::width(), Screen::height()) * 0.5f + canvasFromCentre * k;
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(InterfaceScene, ElementsFollowTheirAnchorsOnEveryScreen) {
    GameObject* corner = element("Corner", nullptr, {1, 1}, {1, 1}, {-20, -20}, {200, 100}, {1, 1});
    GameObject* stretch = element("Stretch", nullptr, {0, 0}, {1, 1}, {0, 0}, {-100, -100});
    GameObject* inner = element("Inner", stretch, {0, 0}, {0, 0}, {10, 10}, {50, 50}, {0, 0});
    auto* cornerRt = corner->GetComponent<RectTransform>();
    auto* stretchRt = stretch->GetComponent<RectTransform>();
    auto* innerRt = inner->GetComponent<RectTransform>();

    expectRect(cornerRt->GetScreenRect(), 1080 - 220, 1920 - 120, 200, 100, "corner at 1080x1920");
    expectRect(stretchRt->GetScreenRect(), 50, 50, 980, 1820, "stretch at 1080x1920");
    expectRect(innerRt->GetScreenRect(), 60, 60, 50, 50, "inner at 1080x1920");

    // A taller phone: k stays 1 and the canvas grows to 1080 x 2400.
    Screen::SetSize(1080, 2400);
    expectRect(cornerRt->GetScreenRect(), 1080 - 220, 2400 - 120, 200, 100, "corner at 1080x2400");
    expectRect(stretchRt->GetScreenRect(), 50, 50, 980, 2300, "stretch at 1080x2400");
    EXPECT_TRUE(VectorNear(cornerRt->AnchoredPosition(), {-20.0f, -20.0f}, 1e-3f));

    // Half the reference size: every rectangle halves, in pixels; canvas units stay.
    Screen::SetSize(540, 960);
    expectRect(cornerRt->GetScreenRect(), 540 - 110, 960 - 60, 100, 50, "corner at 540x960");
    expectRect(cornerRt->GetCanvasRect(), 1080 - 220, 1920 - 120, 200, 100, "corner in canvas units");
    expectRect(innerRt->GetScreenRect(), 30, 30, 25, 25, "inner at 540x960");

    // The canvas keeps its transform on the screen centre with scale k, so world positions are pixels.
    canvas->UpdateLayout();
    glm::vec3 pivotWorld = corner->transform()->Position();
    EXPECT_NEAR(pivotWorld.x, 540 - 10, 1e-3f);
    EXPECT_NEAR(pivotWorld.y, 960 - 10, 1e-3f);
}

TEST_F(InterfaceScene, AnchoredPositionSurvivesAnchorPivotAndSizeChanges) {
    GameObject* go = element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 200});
    auto* rt = go->GetComponent<RectTransform>();
    EXPECT_NEAR(go->transform()->localPosition.x, 100, 1e-4f);  // centre anchors under a centred canvas
    rt->SetAnchors({0, 0}, {0, 0});
    EXPECT_NEAR(rt->AnchoredPosition().x, 100, 1e-4f);
    expectRect(rt->GetScreenRect(), 0, -50, 200, 200, "moved to the lower-left anchor");
    rt->SetPivot({0, 0});
    expectRect(rt->GetScreenRect(), 100, 50, 200, 200, "pivot at its corner");
    // A tween moving the transform moves the element; the anchored position reads it back.
    go->transform()->localPosition.x += 30;
    EXPECT_NEAR(rt->AnchoredPosition().x, 130, 1e-4f);
    // A new element takes its local position as anchored position.
    GameObject* fresh = GameObject::Create("Fresh", canvasObject->transform());
    fresh->transform()->localPosition = {5, 6, 0};
    auto* freshRt = fresh->AddComponent<RectTransform>();
    freshRt->SetAnchors({1, 1}, {1, 1});
    EXPECT_NEAR(freshRt->AnchoredPosition().x, 5, 1e-4f);
    EXPECT_NEAR(freshRt->GetScreenRect().Center().x, 1085, 1e-3f);

    // A pooled coin moved under another panel stays where it was on screen.
    GameObject* panel = element("CoinLayer", nullptr, {0, 0}, {0, 0}, {300, 400}, {100, 100});
    GameObject* coin = element("Coin", nullptr, {1, 1}, {1, 1}, {-100, -100}, {40, 40});
    glm::vec2 before = coin->GetComponent<RectTransform>()->GetScreenRect().Center();
    coin->transform()->SetParent(panel->transform(), true);
    glm::vec2 after = coin->GetComponent<RectTransform>()->GetScreenRect().Center();
    EXPECT_TRUE(VectorNear(after, before, 1e-3f));
}

TEST_F(InterfaceScene, ScaledAndTurnedElementsHitWhereTheyAreDrawn) {
    Image* img = imageAt("Glow", nullptr, {0, 0}, {400, 100});
    img->transform()->localScale = {0.5f, 0.5f, 1};
    EXPECT_TRUE(UIRaycast(screenOf({90, 0})).target == img);
    EXPECT_FALSE(UIRaycast(screenOf({110, 0})));
    img->transform()->SetLocalEulerAngles({0, 0, 90});  // now 50 wide, 200 tall
    EXPECT_FALSE(UIRaycast(screenOf({90, 0})));
    EXPECT_TRUE(UIRaycast(screenOf({0, 90})).target == img);
    img->transform()->localScale = {0, 0, 1};  // popped in from nothing: not there yet
    EXPECT_FALSE(UIRaycast(screenOf({0, 0})));
}

TEST_F(InterfaceScene, RaycastFindsTheButtonThroughItsChildren) {
    int clicks = 0;
    Button* play = buttonAt("Play", nullptr, {0, 0}, {300, 120}, &clicks);
    Image* icon = imageAt("Icon", play->gameObject(), {200, 0}, {80, 80});   // sticks out to the right
    GameObject* labelObject = element("Label", play->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* label = labelObject->AddComponent<Text>();
    label->text = "Play";

    auto hit = UIRaycast(screenOf({200, 0}));
    EXPECT_EQ(hit.target, icon);
    EXPECT_EQ(hit.button, play);
    hit = UIRaycast(screenOf({0, 0}));
    EXPECT_EQ(hit.target, label);  // drawn last, over the button's own image
    EXPECT_EQ(hit.button, play);
    EXPECT_FALSE(UIRaycast(screenOf({0, 300})));
    EXPECT_FALSE(IsPointerOverUI(screenOf({0, 300})));

    // Not a raycast target: the tap goes through to what lies below.
    icon->raycastTarget = false;
    EXPECT_FALSE(UIRaycast(screenOf({200, 0})));
    // An inactive child is skipped; an inactive button with everything below it too.
    labelObject->SetActive(false);
    EXPECT_EQ(UIRaycast(screenOf({0, 0})).target, play->gameObject()->GetComponent<Image>());
    play->gameObject()->SetActive(false);
    EXPECT_FALSE(IsPointerOverUI(screenOf({0, 0})));
}

TEST_F(InterfaceScene, TopmostWinsAndNonInteractableButtonsBlock) {
    int backClicks = 0, frontClicks = 0;
    Button* back = buttonAt("Back", nullptr, {0, 0}, {400, 400}, &backClicks);
    Button* front = buttonAt("Front", nullptr, {100, 0}, {400, 400}, &frontClicks);
    EXPECT_EQ(UIRaycast(screenOf({50, 0})).button, front);  // later sibling draws on top
    EXPECT_EQ(UIRaycast(screenOf({-150, 0})).button, back);

    // A raised sorting order draws the back one above.
    back->gameObject()->GetComponent<Image>()->sortingOrder = 1;
    EXPECT_EQ(UIRaycast(screenOf({50, 0})).button, back);
    back->gameObject()->GetComponent<Image>()->sortingOrder = 0;

    // A popup on a canvas with a higher sorting order covers both.
    GameObject* popupCanvas = GameObject::Create("PopupCanvas");
    popupCanvas->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* blocker = GameObject::Create("Blocker", popupCanvas->transform());
    blocker->AddComponent<RectTransform>()->StretchToParent();
    auto* shade = blocker->AddComponent<Image>();
    shade->color = {0, 0, 0, 0};  // invisible, still catches the tap
    auto hit = UIRaycast(screenOf({50, 0}));
    EXPECT_EQ(hit.target, shade);
    EXPECT_EQ(hit.button, nullptr);
    popupCanvas->SetActive(false);

    // A non-interactable button still takes the tap: the one behind it gets nothing.
    front->interactable = false;
    hit = UIRaycast(screenOf({50, 0}));
    EXPECT_EQ(hit.button, front);
    EXPECT_FALSE(hit.button->Click());
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);
    // A disabled button component passes the hit to a button above it.
    int panelClicks = 0;
    Button* inner = buttonAt("Inner", front->gameObject(), {0, 0}, {50, 50}, &panelClicks);
    inner->SetEnabled(false);
    EXPECT_EQ(UIRaycast(screenOf({100, 0})).button, front);
}

TEST_F(InterfaceScene, MaskClipsHitsAndDrawing) {
    int clicks = 0;
    GameObject* window = element("Window", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    window->AddComponent<Mask>()->showMaskGraphic = false;
    auto* frame = window->AddComponent<Image>();
    Button* inside = buttonAt("Shine", window, {150, 0}, {200, 100}, &clicks);  // from 50 to 250: half outside

    EXPECT_EQ(UIRaycast(screenOf({80, 0})).button, inside);
    // Outside the mask the button's own rectangle does not count: the tap misses everything.
    EXPECT_FALSE(UIRaycast(screenOf({200, 0})));

    std::vector<UIDrawItem> list = canvas->BuildDrawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].graphic, frame);
    EXPECT_FALSE(list[0].visible);   // the mask's own picture is hidden, still a target
    EXPECT_FALSE(list[0].clipped);   // a mask does not clip itself
    EXPECT_EQ(list[1].graphic, inside->gameObject()->GetComponent<Image>());
    EXPECT_TRUE(list[1].clipped);
    expectRect(list[1].clipRect, 440, 860, 200, 200, "clip rectangle");
    EXPECT_EQ(UIRaycast(screenOf({-50, 0})).target, frame);
}

TEST_F(InterfaceScene, DrawListOrderAndButtonTint) {
    int clicks = 0;
    Image* background = imageAt("Background", nullptr, {0, 0}, {1080, 1920});
    Button* ok = buttonAt("Ok", nullptr, {0, 0}, {200, 80}, &clicks);
    GameObject* captionObject = element("Caption", ok->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* caption = captionObject->AddComponent<Text>();
    caption->sortingOrder = 2;
    // A plain group object (no rectangle of its own) still shows what lies below it, moved by it.
    GameObject* group = GameObject::Create("Group", canvasObject->transform());
    group->transform()->localPosition = {100, 0, 0};
    Image* badge = imageAt("Badge", group, {200, 300}, {50, 50});
    Image* hidden = imageAt("Hidden", nullptr, {0, 0}, {10, 10});
    hidden->SetEnabled(false);

    std::vector<UIDrawItem> list = canvas->BuildDrawList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].graphic, background);
    EXPECT_EQ(list[1].graphic, ok->gameObject()->GetComponent<Image>());
    EXPECT_EQ(list[2].graphic, badge);
    EXPECT_EQ(list[3].graphic, caption);  // raised above later siblings
    EXPECT_EQ(list[3].text, caption);
    EXPECT_EQ(list[1].image, ok->gameObject()->GetComponent<Image>());
    expectRect(list[2].screenRect, 540 + 300 - 25, 960 + 300 - 25, 50, 50, "badge moved by its group");
    EXPECT_EQ(UIRaycast(screenOf({300, 300})).target, badge);

    ok->interactable = false;
    list = canvas->BuildDrawList();
    EXPECT_FLOAT_EQ(list[1].color.a, ok->disabledColor.a);
    EXPECT_EQ(list[1].tint, ok->disabledColor);
    EXPECT_EQ(list[0].tint, glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(list[0].color.a, 1.0f);  // only the target graphic is tinted
}

TEST_F(InterfaceScene, EventSystemClicksOnReleaseOverThePressedButton) {
    int aClicks = 0, bClicks = 0;
    Button* a = buttonAt("A", nullptr, {-200, 0}, {200, 200}, &aClicks);
    buttonAt("B", nullptr, {200, 0}, {200, 200}, &bClicks);
    auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), es);

    es->ProcessPointer(true, false, screenOf({-200, 0}));
    EXPECT_TRUE(a->IsPressed());
    EXPECT_EQ(es->ProcessPointer(false, true, screenOf({-210, 10})), a);
    EXPECT_EQ(aClicks, 1);
    EXPECT_FALSE(a->IsPressed());

    // Pressed on A, released on B: no click anywhere.
    es->ProcessPointer(true, false, screenOf({-200, 0}));
    EXPECT_EQ(es->ProcessPointer(false, true, screenOf({200, 0})), nullptr);
    EXPECT_EQ(aClicks + bClicks, 1);

    // A handler that hides its own page runs once, and nothing breaks.
    a->onClick = [&] {
        ++aClicks;
        a->gameObject()->SetActive(false);
    };
    es->ProcessPointer(true, false, screenOf({-200, 0}));
    es->ProcessPointer(false, true, screenOf({-200, 0}));
    EXPECT_EQ(aClicks, 2);
    es->ProcessPointer(true, false, screenOf({-200, 0}));
    EXPECT_EQ(es->ProcessPointer(false, true, screenOf({-200, 0})), nullptr);

    // Destroyed while held: the release finds nothing to click.
    es->ProcessPointer(true, false, screenOf({200, 0}));
    GameObject::Destroy(GameObject::Find("Canvas/B"));
    Engine::Tick(1.0f / 60.0f);
    EXPECT_EQ(es->ProcessPointer(false, true, screenOf({200, 0})), nullptr);
    EXPECT_EQ(bClicks, 0);
}

}  // namespace
