/*
 * Plays the demo scene through a headless harness and checks how pointer input turns or recolours
 * a model made of balls. The fixture registers the scene with 600 balls, boots it, runs one frame
 * and then looks up the model and the camera. Most tests take a screen position from nearestBall,
 * send presses, moves or taps there, and read back the tap count, a ball's material or the model's
 * rotation. Tap counts are compared as absolute numbers, which works because GoogleTest builds a
 * new fixture for each test. The first test needs no scene and checks the ball layout alone.
 */
#include <gtest/gtest.h>

#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/BallRenderer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "scenes/DemoScene.hpp"

using namespace platform;

TEST(DemoSphere, FibonacciSpiralSpreadsBallsEvenlyAtTheirSpacing) {
    for (int count : {1, 2, 300, 3000}) {
        float radius = scenes::DemoSphereRadius(count);
        std::vector<glm::vec3> points = scenes::FibonacciSphere(count, radius);
        ASSERT_EQ(points.size(), size_t(count));
        for (const glm::vec3& p : points) EXPECT_NEAR(glm::length(p), radius, 1e-4f);
        // One or two points say nothing about even spacing, and a single point has no neighbour at
        // all, so its nearest distance would stay at 1e9.
        if (count < 300) continue;
        // Nearest neighbours sit about one spacing apart, none much closer.
        double sum = 0;
        float closest = 1e9f;
        // Every seventh point is compared with all the others, which keeps the quadratic search
        // short for 3000 points.
        for (size_t i = 0; i < points.size(); i += 7) {
            float nearest = 1e9f;
            for (size_t j = 0; j < points.size(); ++j)
                if (j != i) nearest = std::min(nearest, glm::length(points[i] - points[j]));
            sum += nearest;
            closest = std::min(closest, nearest);
        }
        // The number of sampled points, rounded up: 300 points give indices 0, 7, ... 294, which
        // is 43, and (300 + 6) / 7 is 43 as well.
        double mean = sum / double((points.size() + 6) / 7);
        EXPECT_NEAR(mean, scenes::kDemoBallSpacing, 0.015) << points.size();
        EXPECT_GT(closest, scenes::kDemoBallSpacing * 0.6f) << points.size();
    }
    EXPECT_TRUE(scenes::FibonacciSphere(0, 1.0f).empty());
}

class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        HarnessOptions options;
        options.screenWidth = 540;
        options.screenHeight = 960;
        harness = std::make_unique<SceneHarness>(options);
        scenes::RegisterDemoScene(600);
        // The scene must be registered before it can be booted by name. A failed ASSERT in SetUp
        // makes GoogleTest skip the test body, so the tests use model and camera without checking
        // them again.
        ASSERT_TRUE(harness->Boot(scenes::kDemoSceneName));
        harness->RunFrames(1);
        model = GameObject::Find("Model");
        ASSERT_NE(model, nullptr);
        demo = model->GetComponent<scenes::DemoModel>();
        camera = Camera::main();
        ASSERT_NE(camera, nullptr);
    }

    // The ball nearest the camera, and where it shows on screen.
    GameObject* nearestBall(glm::vec2& screen) {
        // Distance is measured in the world from the camera, not on the screen. The model needs at
        // least one child, because best is used unchecked after the loop. The screen position is a
        // snapshot: once the model turns, it may no longer lie on the returned ball.
        GameObject* best = nullptr;
        float bestDistance = 1e9f;
        for (int i = 0; i < model->transform()->ChildCount(); ++i) {
            GameObject* ball = model->transform()->GetChild(i)->GetGameObject();
            float d = glm::length(ball->transform()->Position() - camera->transform()->Position());
            if (d < bestDistance) {
                bestDistance = d;
                best = ball;
            }
        }
        glm::vec3 p = camera->WorldToScreenPoint(best->transform()->Position());
        screen = {p.x, p.y};
        return best;
    }

    std::unique_ptr<SceneHarness> harness;
    GameObject* model = nullptr;
    scenes::DemoModel* demo = nullptr;
    Camera* camera = nullptr;
};

TEST_F(DemoSceneTest, BuildsBallsOverWaterWithALevelCamera) {
    EXPECT_EQ(model->transform()->ChildCount(), 600);
    EXPECT_FALSE(camera->orthographic);
    GameObject* water = GameObject::Find("Water");
    ASSERT_NE(water, nullptr);
    // A sphere centred at height 0 reaches down to minus its radius, so the water has to lie lower
    // than that.
    EXPECT_LT(water->transform()->Position().y, -scenes::DemoSphereRadius(600));
    BallRenderer* ball = model->transform()->GetChild(0)->GetGameObject()->GetComponent<BallRenderer>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->shellCentre.get(), model);
    EXPECT_FLOAT_EQ(ball->transform()->localScale.x, scenes::kDemoBallScale);
}

TEST_F(DemoSceneTest, DragTurnsTheModelAndIsNoTap) {
    glm::quat before = model->transform()->Rotation();
    harness->Drag({200, 500}, {340, 500}, 6);
    glm::quat after = model->transform()->Rotation();
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // below 0.99 means a turn of more than about 16 degrees. The absolute value is needed because
    // q and -q are the same rotation.
    EXPECT_LT(std::abs(glm::dot(before, after)), 0.99f);
    // A drag to the right turns the front of the model to the right (about +y).
    glm::vec3 front = glm::vec3(0, 0, 1);
    // Undoing the old rotation and applying the new one leaves just the turn made by the drag, in
    // world axes. Turning (0, 0, 1) about +y by an angle gives its sine as x, so 0.3 asks for at
    // least about 17 degrees to the right.
    glm::vec3 turned = after * glm::inverse(before) * front;
    EXPECT_GT(turned.x, 0.3f);
    EXPECT_EQ(demo->Taps(), 0);
}

TEST_F(DemoSceneTest, TapRecoloursTheBallUnderThePointer) {
    glm::vec2 screen;
    GameObject* target = nearestBall(screen);
    BallRenderer* renderer = target->GetComponent<BallRenderer>();
    // A copy, not a reference, so it keeps the old material while the taps change the renderer's
    // own.
    auto before = renderer->material;
    harness->Tap(screen.x, screen.y);
    EXPECT_EQ(demo->Taps(), 1);
    EXPECT_EQ(demo->LastTapped(), target);
    EXPECT_NE(renderer->material, before);
    // Four taps bring it round the palette to where it started.
    for (int i = 0; i < 3; ++i) harness->Tap(screen.x, screen.y);
    EXPECT_EQ(renderer->material, before);
}

TEST_F(DemoSceneTest, OnlyQuickShortPressesAreTaps) {
    glm::vec2 screen;
    nearestBall(screen);
    struct Case {
        const char* name;
        int heldFrames;   // frames between press and release, 1/60 s each
        float moved;      // pixels between press and release
        bool tap;
    };
    // Together the cases place the time limit between 0.1 s and 0.25 s and the movement limit
    // between 15 and 30 pixels. The first two each break one limit only, so each limit is tested
    // by itself.
    const Case cases[] = {
        {"held 0.25 s", 15, 0, false},
        {"moved 30 px", 1, 30, false},
        {"held 0.1 s, moved 15 px", 6, 15, true},
    };
    int taps = 0;
    for (const Case& c : cases) {
        harness->Press(screen.x, screen.y);
        // Runs one frame fewer than heldFrames: none for 1, five for 6.
        harness->RunFrames(c.heldFrames - 1);
        if (c.moved > 0) harness->MoveTo(screen.x + c.moved, screen.y);
        harness->Release();
        taps += c.tap;
        // The count runs on through the loop, so the expected totals are 0, 0 and 1. A tap that
        // hits no ball counts too, so this holds even if an earlier case has moved the ball away
        // from the pointer.
        EXPECT_EQ(demo->Taps(), taps) << c.name;
    }
}

TEST_F(DemoSceneTest, BallColorAtNamesThePaletteColourATapWouldChange) {
    EXPECT_EQ(scenes::DemoModel::Find(), demo);
    glm::vec2 screen;
    GameObject* target = nearestBall(screen);
    auto& material = target->GetComponent<BallRenderer>()->material;
    std::optional<int> before = demo->BallColorAt(screen);
    ASSERT_TRUE(before.has_value());
    // Colour numbers start at 1 and palette indices at 0, hence the minus one.
    EXPECT_EQ(demo->palette[size_t(*before - 1)], material);
    harness->Tap(screen.x, screen.y);
    // The next number in a cycle of four: 2 becomes 3, and 4 wraps round to 1.
    EXPECT_EQ(demo->BallColorAt(screen), *before % 4 + 1);
    EXPECT_EQ(demo->BallColorAt({10, 950}), std::nullopt) << "the sky";
}

TEST_F(DemoSceneTest, TapOnTheSkyHitsNothing) {
    harness->Tap(10, 950);
    // A tap that hits no ball still counts as a tap; only the tapped object stays null.
    EXPECT_EQ(demo->Taps(), 1);
    EXPECT_EQ(demo->LastTapped(), nullptr);
}

TEST_F(DemoSceneTest, PressesOnTheInterfaceNeitherTurnNorTap) {
    // A card over the model, as the quit question or a popup puts there.
    GameObject* card = GameObject::Create("Card");
    card->SetLayer(5);
    card->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel", card->transform());
    panel->SetLayer(5);
    panel->AddComponent<RectTransform>()->StretchToParent();
    panel->AddComponent<Image>();
    harness->RunFrames(1);
    glm::vec2 screen;
    GameObject* target = nearestBall(screen);
    auto before = target->GetComponent<BallRenderer>()->material;
    // Taken before the tap and the drag, so the comparison at the end covers both of them as well
    // as the later press.
    glm::quat turned = model->transform()->Rotation();
    harness->Tap(screen.x, screen.y);
    harness->Drag({200, 500}, {340, 500}, 6);
    EXPECT_EQ(demo->Taps(), 0);
    // A press that starts on the card and leaves it as the card goes is still the card's.
    harness->Press(screen.x, screen.y);
    // The press began while the card was active, and who owns it is settled at that moment.
    // Without that rule the moves below could turn the model, and a quick release back at the
    // starting point could pass for a tap.
    card->SetActive(false);
    harness->MoveTo(screen.x + 100, screen.y);
    harness->MoveTo(screen.x, screen.y);
    harness->Release();
    EXPECT_EQ(demo->Taps(), 0);
    EXPECT_EQ(target->GetComponent<BallRenderer>()->material, before);
    // Above 0.9999 leaves room for less than about 1.6 degrees of turn, which allows for rounding
    // but not for a drag.
    EXPECT_GT(std::abs(glm::dot(turned, model->transform()->Rotation())), 0.9999f);
}
