// Interface elements standing on world points: placed where the camera sees the point, in the
// picture of the same frame, hidden (not switched off) behind the camera, and hit where drawn.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/frame/Engine.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "platform/ui/WorldAnchor.hpp"

namespace {

using namespace platform;

// Where the element's pivot is drawn, screen pixels.
glm::vec2 pivotOnScreen(const GameObject* element) {
    return glm::vec2(element->GetComponent<RectTransform>()->LocalToScreenMatrix()[3]);
}

// An element of `size` canvas units under `parent`, with an image that takes taps.
GameObject* element(const char* name, Transform* parent, glm::vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    go->AddComponent<Image>();
    return go;
}

// A park-like view: the camera on the line (c, c/2, -c) looking back at the origin.
Camera* makeCamera(bool orthographic) {
    GameObject* go = GameObject::Create("Camera");
    auto* camera = go->AddComponent<Camera>();
    camera->isMainCamera = true;
    camera->orthographic = orthographic;
    camera->orthographicSize = 12.0f;
    go->transform()->localPosition = {30.0f, 15.0f, -30.0f};
    go->transform()->localRotation = glm::quatLookAt(glm::normalize(-go->transform()->localPosition), {0, 1, 0});
    return camera;
}

bool inDrawList(Canvas* canvas, const GameObject* go) {
    for (const UIDrawItem& item : canvas->BuildDrawList())
        if (item.graphic->gameObject() == go) return true;
    return false;
}

TEST(WorldAnchor, StandsWhereTheCameraSeesThePointAtEveryScreenAndParent) {
    struct Case {
        const char* name;
        bool orthographic;
        int width, height;
    };
    const Case cases[] = {
        {"orthographic, reference screen", true, 1080, 1920},
        {"orthographic, half screen", true, 540, 960},
        {"orthographic, wide screen (height decides the scale)", true, 1440, 1920},
        {"perspective, reference screen", false, 1080, 1920},
        {"perspective, half screen", false, 540, 960},
        {"perspective, wide screen (height decides the scale)", false, 1440, 1920},
    };
    const glm::vec3 points[] = {{0, 0, 0}, {4, 1, -10}, {-6, 0, -20}};
    for (const Case& c : cases) {
        HarnessOptions options;
        options.screenWidth = c.width;
        options.screenHeight = c.height;
        SceneHarness harness(options);
        Camera* camera = makeCamera(c.orthographic);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // One element straight on the canvas, one inside a panel that is moved, scaled and
        // anchored to a corner, so every parent's share of the placing counts.
        GameObject* panel = element("Panel", canvas->transform(), {400, 300});
        panel->GetComponent<RectTransform>()->SetAnchors({1, 0}, {1, 0});
        panel->GetComponent<RectTransform>()->SetAnchoredPosition({-300, 250});
        panel->transform()->localScale = {0.8f, 0.8f, 1.0f};
        GameObject* onCanvas = element("OnCanvas", canvas->transform(), {160, 90});
        GameObject* inPanel = element("InPanel", panel->transform(), {160, 90});
        GameObject* targets[3];
        for (int i = 0; i < 3; ++i) {
            targets[i] = GameObject::Create("Enclosure");
            targets[i]->transform()->localPosition = points[i];
        }
        auto* a = onCanvas->AddComponent<WorldAnchor>();
        a->SetTarget(targets[1]->transform());
        a->worldOffset = {0.0f, 2.5f, 0.0f};
        auto* b = inPanel->AddComponent<WorldAnchor>();
        b->camera = camera;
        b->SetTarget(targets[2]->transform());
        harness.RunFrames(1);

        std::string what = std::string(c.name);
        glm::vec3 seenA = camera->WorldToScreenPoint(points[1] + glm::vec3(0, 2.5f, 0));
        glm::vec3 seenB = camera->WorldToScreenPoint(points[2]);
        EXPECT_NEAR(pivotOnScreen(onCanvas).x, seenA.x, 0.01f) << what;
        EXPECT_NEAR(pivotOnScreen(onCanvas).y, seenA.y, 0.01f) << what;
        EXPECT_NEAR(pivotOnScreen(inPanel).x, seenB.x, 0.01f) << what;
        EXPECT_NEAR(pivotOnScreen(inPanel).y, seenB.y, 0.01f) << what;
        // On the canvas, the anchored position is that pixel in canvas units from the centre.
        float k = Canvas::ComputeScaleFactor(c.width, c.height);
        glm::vec2 expected = (glm::vec2(seenA) - glm::vec2(c.width, c.height) * 0.5f) / k;
        glm::vec2 anchored = onCanvas->GetComponent<RectTransform>()->AnchoredPosition();
        EXPECT_NEAR(anchored.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(anchored.y, expected.y, 0.01f) << what;
        EXPECT_FALSE(a->IsBehindCamera()) << what;
        // Every point of the three lies apart on the screen: a wrong projection cannot pass by luck.
        EXPECT_GT(glm::length(glm::vec2(seenA) - glm::vec2(seenB)), 50.0f) << what;
    }
}

// Moves its camera in Update or LateUpdate, as a drag or a camera fix would.
class CameraMover : public Behaviour {
public:
    Transform* camera = nullptr;
    bool late = false;
    void Update() override {
        if (!late) camera->localPosition.x -= 1.0f;
    }
    void LateUpdate() override {
        if (late) camera->localPosition.x -= 1.0f;
    }
};

TEST(WorldAnchor, FollowsACameraMovedThisFrameInThatFramesPicture) {
    enum class Move { Tween, Update, LateUpdate };
    const struct {
        const char* name;
        Move move;
    } cases[] = {{"a tween", Move::Tween}, {"a behaviour's Update", Move::Update}, {"a behaviour's LateUpdate", Move::LateUpdate}};
    for (const auto& c : cases) {
        for (bool orthographic : {true, false}) {
            std::string what = std::string(c.name) + (orthographic ? ", orthographic" : ", perspective");
            SceneHarness harness;
            Camera* camera = makeCamera(orthographic);
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* label = element("Label", canvas->transform(), {100, 100});
            GameObject* target = GameObject::Create("Enclosure");
            label->AddComponent<WorldAnchor>()->SetTarget(target->transform());
            // The mover is made after the label, so no ordering of behaviours can help.
            auto* mover = GameObject::Create("Mover")->AddComponent<CameraMover>();
            mover->camera = camera->transform();
            mover->late = c.move == Move::LateUpdate;
            mover->SetEnabled(false);
            harness.RunFrames(1);

            // What the picture of each frame shows, read as the renderer would.
            int frames = 0;
            float worst = 0.0f;
            Engine::SetRenderCallback([&] {
                ++frames;
                glm::vec2 seen(camera->WorldToScreenPoint(target->transform()->Position()));
                worst = std::max(worst, glm::length(pivotOnScreen(label) - seen));
            });
            glm::vec2 before = pivotOnScreen(label);
            if (c.move == Move::Tween)
                DOMove(camera->transform(), camera->transform()->Position() + glm::vec3(-8, 0, 0), 0.25f)
                    .SetEase(Ease::Linear);
            else
                mover->SetEnabled(true);
            harness.RunFrames(10);
            Engine::SetRenderCallback(nullptr);
            EXPECT_EQ(frames, 10) << what;
            EXPECT_LT(worst, 0.01f) << what;
            EXPECT_GT(glm::length(pivotOnScreen(label) - before), 20.0f) << what << ": the camera moved";
        }
    }
}

TEST(WorldAnchor, BehindTheCameraIsNeitherDrawnNorHitButStaysActive) {
    for (bool orthographic : {true, false}) {
        std::string what = orthographic ? "orthographic" : "perspective";
        SceneHarness harness;
        Camera* camera = makeCamera(orthographic);
        GameObject* canvasObject = GameObject::Create("Canvas");
        auto* canvas = canvasObject->AddComponent<Canvas>();
        GameObject* sign = element("Sign", canvasObject->transform(), {300, 300});
        GameObject* price = element("Price", sign->transform(), {100, 100});
        GameObject* target = GameObject::Create("Enclosure");
        auto* anchor = sign->AddComponent<WorldAnchor>();
        anchor->SetTarget(target->transform());
        harness.RunFrames(1);
        glm::vec2 shown = pivotOnScreen(sign);
        ASSERT_TRUE(inDrawList(canvas, sign)) << what;
        ASSERT_EQ(UIRaycast(shown).target, price->GetComponent<Image>()) << what;

        // The enclosure passes behind the camera (beyond it on the line from the origin).
        target->transform()->localPosition = camera->transform()->Position() * 1.5f;
        harness.RunFrames(1);
        EXPECT_TRUE(anchor->IsBehindCamera()) << what;
        EXPECT_TRUE(sign->ActiveSelf()) << what;
        EXPECT_FALSE(inDrawList(canvas, sign)) << what;
        EXPECT_FALSE(inDrawList(canvas, price)) << what << ": what stands on the sign goes with it";
        EXPECT_FALSE(UIRaycast(shown)) << what;
        EXPECT_EQ(pivotOnScreen(sign), shown) << what << ": left where it was";

        // The game hides it meanwhile; coming back in front does not show it against the game's word.
        sign->SetActive(false);
        target->transform()->localPosition = {0, 0, 0};
        harness.RunFrames(1);
        EXPECT_FALSE(inDrawList(canvas, sign)) << what;
        sign->SetActive(true);
        harness.RunFrames(1);
        EXPECT_FALSE(anchor->IsBehindCamera()) << what;
        EXPECT_TRUE(inDrawList(canvas, sign)) << what;
        EXPECT_TRUE(inDrawList(canvas, price)) << what;

        // A disabled anchor neither places nor hides.
        target->transform()->localPosition = camera->transform()->Position() * 1.5f;
        anchor->SetEnabled(false);
        harness.RunFrames(1);
        EXPECT_TRUE(inDrawList(canvas, sign)) << what;
    }
}

TEST(WorldAnchor, ATapLandsOnTheButtonWhereItIsDrawn) {
    SceneHarness harness;
    Camera* camera = makeCamera(true);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* display = element("Display", canvas->transform(), {200, 200});
    int clicks = 0;
    display->AddComponent<Button>()->onClick = [&clicks] { ++clicks; };
    GameObject* target = GameObject::Create("Enclosure");
    target->transform()->localPosition = {5, 0, -15};
    display->AddComponent<WorldAnchor>()->SetTarget(target->transform());
    harness.RunFrames(1);

    glm::vec2 seen(camera->WorldToScreenPoint(target->transform()->Position()));
    ASSERT_GT(glm::length(seen - glm::vec2(540, 960)), 150.0f) << "away from where it was made";
    harness.Tap(540, 960);
    EXPECT_EQ(clicks, 0);
    harness.Tap(seen.x + 80, seen.y - 80);
    EXPECT_EQ(clicks, 1);
    // A freed target leaves the display where it stands, still taking taps.
    GameObject::Destroy(target);
    harness.RunFrames(1);
    harness.Tap(seen.x, seen.y);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
