#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/frame/Time.hpp"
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
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {1.0f / 60.0f, "16.7 ms (60 fps)"},
        {0.1f, "100.0 ms (10 fps)"},
        {0.0333f, "33.3 ms (30 fps)"},
        {0.00025f, "0.3 ms (4000 fps)"},  // 0.25 ms: a half, away from zero
        {0.0016f, "1.6 ms (625 fps)"},
        {2.5f, "2500.0 ms (0 fps)"},  // 0.4 fps
        {0.0f, ""},
        {-0.01f, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FPSDesp::FormatFrameTime(c.seconds), c.text) << c.seconds;
}

class FPSDespSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        HarnessOptions options;
        options.screenWidth = 540;
        options.screenHeight = 960;
        options.frameTime = 1.0 / 60.0;
        harness = std::make_unique<SceneHarness>(options);
        SceneManager::RegisterScene("Any", [](Scene&) { GameObject::Create("FPSDesp")->AddComponent<FPSDesp>(); });
        ASSERT_TRUE(harness->Boot("Any"));
        readout = GameObject::Find("FPSDesp")->GetComponent<FPSDesp>();
        ASSERT_NE(readout, nullptr);
    }
    std::string shown() const { return readout->Label() ? readout->Label()->text : "(no text)"; }

    std::unique_ptr<SceneHarness> harness;
    FPSDesp* readout = nullptr;
};

// What a developer reads off it: it starts from nothing, settles on the steady rate within a
// second or two, a single hitch shows but does not take over, and it settles back.
TEST_F(FPSDespSceneTest, SettlesOnTheSteadyRateAndShowsAHitchWithoutLettingItTakeOver) {
    EXPECT_EQ(readout->SmoothedFrameTime(), 0.0f) << "nothing measured before the first frame";
    harness->RunFrames(1);
    EXPECT_NEAR(readout->SmoothedFrameTime(), 0.1f / 60.0f, 1e-6f) << "the first frame moves it a tenth of the way";

    harness->RunFrames(119);  // two seconds at 60 fps
    EXPECT_EQ(shown(), "16.7 ms (60 fps)");

    // One half-second stall: a tenth of it shows at once, on top of nine tenths of the steady time.
    harness->Backend().SetFrameTime(0.5);
    harness->RunFrames(1);
    EXPECT_EQ(shown(), "65.0 ms (15 fps)");
    harness->Backend().SetFrameTime(1.0 / 60.0);
    harness->RunFrames(10);
    EXPECT_GT(readout->SmoothedFrameTime(), 1.2f / 60.0f) << "a hitch fades over frames, not at once";
    harness->RunFrames(110);
    EXPECT_EQ(shown(), "16.7 ms (60 fps)");

    // A slower steady rate is taken up as well: 30 fps after two seconds of it.
    harness->Backend().SetFrameTime(1.0 / 30.0);
    harness->RunFrames(120);
    EXPECT_EQ(shown(), "33.3 ms (30 fps)");
}

// A paused game (time scale 0) still draws frames, and the readout is about those frames.
TEST_F(FPSDespSceneTest, MeasuresRealFramesWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    harness->Backend().SetFrameTime(1.0 / 30.0);
    harness->RunFrames(120);
    EXPECT_EQ(shown(), "33.3 ms (30 fps)");
    Time::SetTimeScale(1.0f);
}

TEST_F(FPSDespSceneTest, DrawsWhiteInTheTopLeftCornerAtAFortiethOfTheScreenHeight) {
    harness->RunFrames(2);
    Text* text = readout->Label();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->color, glm::vec4(1.0f));
    // A fortieth of 960 pixels, on a canvas at half scale.
    EXPECT_FLOAT_EQ(text->fontSize * Canvas::ComputeScaleFactor(540, 960), 24.0f);
    Rect onScreen = text->rectTransform()->GetScreenRect();
    EXPECT_NEAR(onScreen.x, 0.0f, 1e-3f);
    EXPECT_NEAR(onScreen.y + onScreen.height, 960.0f, 1e-3f) << "flush with the top";
    EXPECT_EQ(text->alignment, TextAnchor::UpperLeft);
    EXPECT_GE(readout->gameObject()->GetComponent<Canvas>()->sortingOrder, FPSDesp::CanvasSortingOrder)
        << "over every page";
}

}  // namespace
