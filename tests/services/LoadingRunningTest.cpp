/*
 * Runs the loading overlay in a small headless scene and checks what it shows frame by frame. A
 * test calls boot to build the scene, raises percentages through the shared EventManager, then
 * steps the harness and reads the overlay's numbers, the slider and the text. Progress is counted
 * in frames, while the changing dots are measured in game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/EventManager.hpp"
#include "platform/frame/Time.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "services/LoadingDots.hpp"
#include "services/LoadingRunning.hpp"

namespace {

using namespace platform;

// A scene with the game scene's loading overlay: a bar and a text on a canvas.
class LoadingRunningTest : public ::testing::Test {
protected:
    void boot(const std::string& language = "English") {
        HarnessOptions options;
        options.systemLanguage = language;
        harness = std::make_unique<SceneHarness>(options);
        SceneManager::RegisterScene("MainScene", [this](Scene&) {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* root = GameObject::Create("LoadingRunning", canvas->transform());
            root->AddComponent<RectTransform>()->StretchToParent();
            GameObject* track = GameObject::Create("Slider", root->transform());
            track->AddComponent<RectTransform>();
            slider = track->AddComponent<Slider>();
            GameObject* label = GameObject::Create("LoadingText", root->transform());
            label->AddComponent<RectTransform>();
            text = label->AddComponent<Text>();
            // The slider and the text are handed over after AddComponent returns, so the overlay
            // has them only from then on.
            overlay = root->AddComponent<LoadingRunning>();
            overlay->slider = slider;
            overlay->text = text;
        });
        ASSERT_TRUE(harness->Boot("MainScene"));
    }
    // Listeners run inside Raise: the tests see the new aimPercent before another frame has run.
    static void announce(int percent) { EventManager::Instance().onLoadingChange.Raise(percent); }

    std::unique_ptr<SceneHarness> harness;
    // Borrowed from the scene and null until boot has run the builder, so a test calls boot first.
    LoadingRunning* overlay = nullptr;
    Slider* slider = nullptr;
    Text* text = nullptr;
};

TEST_F(LoadingRunningTest, PicksUpAtFortyFiveAndClimbsAtMostThreePointsAFrameTowardsTheAim) {
    boot();
    harness->RunFrames(1);
    EXPECT_EQ(overlay->currentPercent, 45);
    EXPECT_EQ(overlay->aimPercent, 45);
    EXPECT_FLOAT_EQ(slider->value(), 0.45f);
    harness->RunFrames(5);
    EXPECT_EQ(overlay->currentPercent, 45) << "no announcement, no movement";

    // The first loading sequence's announcements, each followed by a few frames.
    const struct { int aim; int frames; std::vector<int> shown; } steps[] = {
        {50, 3, {48, 50, 50}},
        {55, 1, {53}},
        {70, 6, {56, 59, 62, 65, 68, 70}},
        {71, 2, {71, 71}},
        {95, 2, {74, 77}},
        {99, 10, {80, 83, 86, 89, 92, 95, 98, 99, 99, 99}},
    };
    // The bar carries on from where it stands, not from the last aim. Aim 50 takes 45 to 48 and
    // then 50, a short last step; aim 55 gets one frame and reaches 53, so aim 70 starts with 56.
    for (const auto& step : steps) {
        announce(step.aim);
        EXPECT_EQ(overlay->aimPercent, step.aim);
        for (int shown : step.shown) {
            harness->RunFrames(1);
            EXPECT_EQ(overlay->currentPercent, shown) << "aim " << step.aim;
            EXPECT_FLOAT_EQ(slider->value(), shown / 100.0f) << "aim " << step.aim;
        }
    }
    // A lower aim never takes the bar back.
    announce(60);
    harness->RunFrames(2);
    EXPECT_EQ(overlay->currentPercent, 99);
}

TEST_F(LoadingRunningTest, AHiddenOverlayIsNotTold) {
    boot();
    harness->RunFrames(1);
    overlay->gameObject()->SetActive(false);
    announce(80);
    EXPECT_EQ(overlay->aimPercent, 45);
    overlay->gameObject()->SetActive(true);
    // The 80 raised while hidden is not made up for. Shown again, the overlay hears 52 and goes
    // 48, 51, 52 in the three frames.
    announce(52);
    harness->RunFrames(3);
    EXPECT_EQ(overlay->currentPercent, 52);
    GameObject::Destroy(overlay->gameObject());
    // Gives the destruction a frame to take effect. The EventManager outlives the scene object, so
    // a listener left behind would point to a destroyed overlay.
    harness->RunFrames(1);
    EXPECT_EQ(EventManager::Instance().onLoadingChange.ListenerCount(), 0u);
}

// Every change of the text: when (game seconds since the overlay started) and what.
struct Change {
    double at;
    std::string text;
};

// Samples the text once after each frame, so a change is timed to the frame that first shows it.
// The clock starts after the first frame, which puts a text already there at exactly 0, and
// because last begins empty that text counts as the first change.
std::vector<Change> watchText(SceneHarness& harness, Text* text, int frames) {
    std::vector<Change> changes;
    std::string last;
    double start = 0;
    for (int i = 0; i < frames; ++i) {
        harness.RunFrames(1);
        if (i == 0) start = Time::timeAsDouble();
        if (text->text != last) changes.push_back({Time::timeAsDouble() - start, last = text->text});
    }
    return changes;
}

TEST_F(LoadingRunningTest, TheDotsAlternateEveryHalfSecondStartingWithThree) {
    boot();
    std::vector<Change> changes = watchText(*harness, text, 200);  // a little over 3 s at 60 frames a second
    // The 200 samples span 199 frames, about 3.3 s. Changes at 0, 0.5 and so on up to 3.0 would
    // make seven; six leaves room for late ones.
    ASSERT_GE(changes.size(), 6u);
    EXPECT_EQ(changes[0].at, 0.0) << "the word shows from the first frame";
    const double frame = 1.0 / 60.0;
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].text, i % 2 == 0 ? "Loading..." : "Loading..") << i;
        if (i == 0) continue;
        // Each change comes on the first frame at or after half a second from the one before.
        double gap = changes[i].at - changes[i - 1].at;
        // Half a second is 30 frames, but rounding in the summed time may push a change to the
        // next frame. The 1e-6 covers rounding in the subtraction.
        EXPECT_GE(gap, 0.5 - 1e-6) << i;
        EXPECT_LT(gap, 0.5 + frame + 1e-6) << i;
    }
}

TEST_F(LoadingRunningTest, TheLoadingWordIsFontTaggedInRussian) {
    boot("Russian");
    harness->RunFrames(1);
    // The font tag comes before the word and the dots after it. LoadingText, called directly, must
    // build the same form with the two dots it is given.
    EXPECT_EQ(text->text, "<font=\"ru_SDF\">Загрузка...");
    EXPECT_EQ(services::LoadingText(".."), "<font=\"ru_SDF\">Загрузка..");
}

}  // namespace
