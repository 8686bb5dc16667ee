/*
 * Checks how FPSDesp turns a frame time into text and how it smooths and places that text on
 * screen. The second test boots a scene in a harness with a fixed frame time, so the smoothed
 * value can be predicted frame by frame and the label read back.
 */
#include <gtest/gtest.h>

#include "platform/headless/SceneHarness.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "services/FPSDesp.hpp"

namespace {

using namespace platform;

TEST(FPSDespTest, FormatsMillisecondsWithOneDecimalAndWholeFramesPerSecond) {
    // A frame time of zero gives an empty text, so no rate is derived from a division by zero.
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
    // The scene has to be registered before Boot, which looks it up by this name.
    SceneManager::RegisterScene("Any", [](Scene&) { GameObject::Create("FPSDesp")->AddComponent<FPSDesp>(); });
    ASSERT_TRUE(harness.Boot("Any"));
    FPSDesp* readout = GameObject::Find("FPSDesp")->GetComponent<FPSDesp>();
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->SmoothedFrameTime(), 0.0f);

    // Repeats the smoothing from a start at zero: 0.002 after one frame, 0.0038 after two. The
    // remaining gap shrinks by a factor of 0.9 per frame, and 0.9 to the 40th is about 0.015,
    // which is why the 2 % limit below holds.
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
    // The top edge is y plus height, since screen y grows upwards and 960 is the top of the
    // screen.
    EXPECT_NEAR(onScreen.y + onScreen.height, 960.0f, 1e-3f) << "flush with the top";
    EXPECT_EQ(text->alignment, TextAnchor::UpperLeft);

    // A slower frame pulls it up by a tenth of the difference.
    float before = readout->SmoothedFrameTime();
    // With about 0.0197 held before, the next frame gives 0.0197 + 0.0303 * 0.1, or roughly
    // 0.0227.
    harness.Backend().SetFrameTime(0.05);
    harness.RunFrames(1);
    EXPECT_NEAR(readout->SmoothedFrameTime(), before + (0.05f - before) * 0.1f, 1e-6);
}

}  // namespace
