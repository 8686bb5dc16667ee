#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/frame/Screen.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "services/FPSDesp.hpp"
#include "services/MainCameraAutoFix.hpp"

namespace {

using namespace platform;

TEST(MainCameraAutoFixTest, FiftyDegreesBelowHeightOverWidthOfOnePointNineThreeElseSixty) {
    const struct { int width, height; float fieldOfView; } cases[] = {
        {1080, 1920, 50.0f},   // 1.78
        {540, 960, 50.0f},
        {1000, 1929, 50.0f},   // just below
        {1000, 1930, 60.0f},   // exactly 1.93
        {1080, 2340, 60.0f},   // 2.17, a tall phone
        {1920, 1080, 50.0f},   // a landscape window
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MainCameraAutoFix::FieldOfViewFor(c.width, c.height), c.fieldOfView) << c.width << "x" << c.height;
        // The camera on the same object is set when it is created.
        Screen::SetSize(c.width, c.height);
        GameObject* object = GameObject::Create("Main Camera");
        Camera* camera = object->AddComponent<Camera>();
        camera->fieldOfView = 30.0f;
        object->AddComponent<MainCameraAutoFix>();
        EXPECT_EQ(camera->fieldOfView, c.fieldOfView) << c.width << "x" << c.height;
        GameObject::Destroy(object);
    }
    // Without a camera there is nothing to fit.
    GameObject::Create("Bare")->AddComponent<MainCameraAutoFix>();
}

TEST(FPSDespTest, FormatsMillisecondsWithOneDecimalAndWholeFramesPerSecond) {
    const struct { float seconds; const char* text; } cases[] = {
        {1.0f / 60.0f, "16.7 ms (60 fps)"},
        {0.1f, "100.0 ms (10 fps)"},
        {0.0333f, "33.3 ms (30 fps)"},
        {0.00025f, "0.3 ms (4000 fps)"},   // 0.25 ms: a half, away from zero
        {0.0016f, "1.6 ms (625 fps)"},
        {2.5f, "2500.0 ms (0 fps)"},       // 0.4 fps
        {0.0f, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FPSDesp::FormatFrameTime(c.seconds), c.text) << c.seconds;
}

TEST(FPSDespTest, SmoothsTheFrameTimeTenPercentAFrameAndDrawsItTopLeft) {
    HarnessOptions options;
    options.screenWidth = 540;
    options.screenHeight = 960;
    options.frameTime = 0.02;
    SceneHarness harness(options);
    SceneManager::RegisterScene("Any", [](Scene&) { GameObject::Create("FPSDesp")->AddComponent<FPSDesp>(); });
    ASSERT_TRUE(harness.Boot("Any"));
    FPSDesp* readout = GameObject::Find("FPSDesp")->GetComponent<FPSDesp>();
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->SmoothedFrameTime(), 0.0f);

    double expected = 0.0;
    for (int frame = 1; frame <= 40; ++frame) {
        harness.RunFrames(1);
        expected += (0.02 - expected) * 0.1;
        EXPECT_NEAR(readout->SmoothedFrameTime(), expected, 1e-6) << frame;
    }
    // After 40 frames it is within 2 % of the frame time, and the text says what it holds.
    EXPECT_NEAR(readout->SmoothedFrameTime(), 0.02, 0.02 * 0.02);
    Text* text = readout->Label();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, FPSDesp::FormatFrameTime(readout->SmoothedFrameTime()));
    EXPECT_EQ(text->color, glm::vec4(1.0f));
    // A fortieth of 960 pixels, on a canvas at half scale.
    EXPECT_FLOAT_EQ(text->fontSize * Canvas::ComputeScaleFactor(540, 960), 24.0f);
    Rect onScreen = text->rectTransform()->GetScreenRect();
    EXPECT_NEAR(onScreen.x, 0.0f, 1e-3f);
    EXPECT_NEAR(onScreen.y + onScreen.height, 960.0f, 1e-3f) << "flush with the top";
    EXPECT_EQ(text->alignment, TextAnchor::UpperLeft);

    // A slower frame pulls it up by a tenth of the difference.
    float before = readout->SmoothedFrameTime();
    harness.Backend().SetFrameTime(0.05);
    harness.RunFrames(1);
    EXPECT_NEAR(readout->SmoothedFrameTime(), before + (0.05f - before) * 0.1f, 1e-6);
}

}  // namespace
