#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "events/EventManager.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/zoo/ZooScene.hpp"
#include "scenes/StartupScene.hpp"
#include "services/LoadingController.hpp"
#include "services/LoadingRunning.hpp"
#include "services/MainCameraAutoFix.hpp"
#include "services/QVSceneManager.hpp"

namespace {

using namespace platform;

std::string activeScene() { return SceneManager::GetActiveScene()->Name(); }

// Notes what the start-up bar shows each frame, after the frame's sequences have run.
class BarProbe : public Behaviour {
public:
    struct Frame {
        float progress;   // of the game scene's load as the frame began; -1 before it was asked for
        float bar;
        bool activationAllowed;
        std::string text;
    };
    void Watch(LoadingController* controller, std::vector<Frame>* frames) {
        controller_ = controller;
        frames_ = frames;
    }
    void Update() override {
        // Loads move on between frames only: this is the progress the frame's sequences see.
        auto load = controller_->PendingLoad();
        progress_ = load ? load->progress() : -1.0f;
    }
    void LateUpdate() override {
        auto load = controller_->PendingLoad();
        frames_->push_back({progress_, controller_->slider->value(), load && load->allowSceneActivation,
                            controller_->text->text});
    }

private:
    LoadingController* controller_ = nullptr;
    std::vector<Frame>* frames_ = nullptr;
    float progress_ = -1.0f;
};
using Frame = BarProbe::Frame;

// The game as it starts: the start-up scene, and the game scene it loads.
class StartupSceneTest : public ::testing::Test {
protected:
    void boot(int width = 1080, int height = 1920) {
        HarnessOptions options;
        options.screenWidth = width;
        options.screenHeight = height;
        harness.reset();  // one harness at a time: the old one's reset must not follow the new one's
        harness = std::make_unique<SceneHarness>(options);
        scenes::RegisterMainScene();
        scenes::RegisterZooScenes();
        scenes::RegisterStartupScene();
        ASSERT_TRUE(harness->Boot(scenes::kStartupSceneName));
    }
    std::unique_ptr<SceneHarness> harness;
};

TEST_F(StartupSceneTest, TheBarFollowsTheLoadAtHalfScaleAndHandsOverToTheOverlayAtFortyFive) {
    boot();
    GameObject* screen = GameObject::Find("Canvas/Loading");
    ASSERT_NE(screen, nullptr);
    ObjectRef<LoadingController> controller = screen->GetComponent<LoadingController>();
    ASSERT_TRUE(controller);
    Slider* bar = controller->slider.get();
    ASSERT_NE(bar, nullptr);

    std::vector<Frame> frames;
    screen->AddComponent<BarProbe>()->Watch(controller.get(), &frames);
    harness->RunFrames(10);
    EXPECT_EQ(activeScene(), "MainScene") << "the game scene follows within a few frames";
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0].text, "Loading...");
    EXPECT_EQ(frames[0].bar, 0.0f);
    EXPECT_FALSE(frames[0].activationAllowed);
    for (const Frame& f : frames) {
        EXPECT_LE(f.bar, 0.45f);
        EXPECT_EQ(f.activationAllowed, f.progress >= 0.9f) << "activation is allowed once the held load reads 0.9";
        EXPECT_FLOAT_EQ(f.bar, std::max(f.progress, 0.0f) * 0.5f);
    }
    EXPECT_FLOAT_EQ(frames.back().bar, 0.45f);
    EXPECT_TRUE(frames.back().activationAllowed);

    // The game scene's overlay picks up where the bar ended and climbs towards the percents the
    // level driver's first loading announces, at most 3 points a frame, never past them.
    GameObject* overlayObject = GameObject::Find("LoadingCanvas/LoadingRunning");
    ASSERT_NE(overlayObject, nullptr);
    LoadingRunning* overlay = overlayObject->GetComponent<LoadingRunning>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->text->text, "Loading...");
    int shown = overlay->currentPercent;
    EXPECT_GE(shown, LoadingRunning::StartPercent);
    EXPECT_LE(shown, LoadingRunning::StartPercent + 3 * 10);
    for (int frame = 0; frame < 60; ++frame) {
        harness->RunFrames(1);
        EXPECT_GE(overlay->currentPercent, shown);
        EXPECT_LE(overlay->currentPercent - shown, LoadingRunning::MaxStepPerFrame);
        EXPECT_LE(overlay->currentPercent, std::max(overlay->aimPercent, LoadingRunning::StartPercent));
        shown = overlay->currentPercent;
    }
    EXPECT_GE(shown, 50) << "the driver's first announcement is reached";
}

// From the overlay's side: it hears the percents of the first loading in order from the first
// (50, announced as the driver starts in the same frame as the overlay; 95 and 99 come in one
// frame), and hides at 99 without filling.
TEST_F(StartupSceneTest, TheOverlayHearsEveryLoadingPercentInOrderAndHidesBeforeItFills) {
    boot();
    ASSERT_TRUE(harness->RunUntil([] { return activeScene() == "MainScene"; }, 10));
    ObjectRef<GameObject> overlayObject = GameObject::Find("LoadingCanvas/LoadingRunning");
    ASSERT_TRUE(overlayObject);
    LoadingRunning* overlay = overlayObject->GetComponent<LoadingRunning>();
    std::vector<int> aims;
    int highest = 0;
    for (int frame = 0; frame < 60 * 20 && overlayObject && overlayObject->ActiveInHierarchy(); ++frame) {
        // 0 until the overlay's own start, on the first frame.
        if (overlay->aimPercent != 0 && (aims.empty() || aims.back() != overlay->aimPercent))
            aims.push_back(overlay->aimPercent);
        highest = std::max(highest, overlay->currentPercent);
        harness->RunFrames(1);
    }
    ASSERT_TRUE(overlayObject);
    EXPECT_FALSE(overlayObject->ActiveInHierarchy()) << "hidden when the first loading ends";
    ASSERT_GE(aims.size(), 4u);
    EXPECT_EQ(aims[0], 50) << "the first announcement is not lost to the overlay's own start";
    EXPECT_EQ(aims[1], 55);
    EXPECT_EQ(aims[2], 70);
    EXPECT_EQ(aims.back(), 99);
    EXPECT_TRUE(std::is_sorted(aims.begin(), aims.end())) << testing::PrintToString(aims);
    EXPECT_LT(highest, 100);
}

TEST_F(StartupSceneTest, TheGameSceneHoldsTheFittedCameraAndTheSceneSwitcher) {
    // 1080 x 2340 is past the tall-screen view: it is widened to hold the model's width.
    const struct { int width, height; float fieldOfView; } screens[] = {
        {1080, 1920, 50.0f}, {1080, 2100, 60.0f}, {1080, 2340, 62.49f}};
    for (const auto& s : screens) {
        boot(s.width, s.height);
        ASSERT_TRUE(harness->RunUntil([] { return activeScene() == "MainScene"; }, 10));
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_NE(camera->gameObject()->GetComponent<MainCameraAutoFix>(), nullptr);
        EXPECT_NEAR(camera->fieldOfView, s.fieldOfView, 0.01f) << s.height;
        QVSceneManager* switcher = QVSceneManager::Instance();
        ASSERT_NE(switcher, nullptr);
        EXPECT_EQ(switcher->ZooSceneCountLst, (std::vector<int>{6, 6}));
        EXPECT_EQ(switcher->_currentScene, "MainScene");
    }
}

TEST_F(StartupSceneTest, AZooRequestOpensItsAreaAndOneBeyondTheBuiltAreasComesBack) {
    boot();
    ASSERT_TRUE(harness->RunUntil([] { return activeScene() == "MainScene"; }, 10));
    QVSceneManager* switcher = QVSceneManager::Instance();
    ASSERT_NE(switcher, nullptr);
    switcher->LoadZooSceneByZooIndex(-1, "home");
    ASSERT_TRUE(harness->RunUntil([] { return activeScene() == "Scene0"; }, 10));
    EXPECT_EQ(switcher->_lastScene, "MainScene");

    // A third area the game does not have: straight back, as the zoo's back button would.
    switcher->ZooSceneCountLst = {6, 6, 6};
    ObjectRef<GameObject> zooBefore = GameObject::Find("ZooManager");
    ASSERT_TRUE(zooBefore);
    testing::internal::CaptureStderr();
    switcher->LoadZooSceneByZooIndex(12, "home");
    harness->RunFrames(2);
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("zoo scene Scene2 is not built yet; staying in MainScene\n", 0), 0u);
    EXPECT_EQ(activeScene(), "MainScene");
    EXPECT_FALSE(zooBefore) << "the zoo scene was left";
    EXPECT_EQ(QVSceneManager::Instance(), switcher);
}

// On a screen taller than 1.93 times its width the top of the loading picture moves down by
// 60 canvas units; the bar, laid out from the centre, stays.
TEST_F(StartupSceneTest, TheTallScreenRuleMovesTheTopPictureDown) {
    auto layout = [this](int width, int height) {
        boot(width, height);
        RectTransform* island = GameObject::Find("Canvas/Loading/Island")->GetComponent<RectTransform>();
        RectTransform* bar = GameObject::Find("Canvas/Loading/Slider")->GetComponent<RectTransform>();
        return std::pair{island->AnchoredPosition().y, bar->AnchoredPosition().y};
    };
    auto [normalIsland, normalBar] = layout(1080, 1920);
    auto [edgeIsland, edgeBar] = layout(1000, 1930);  // exactly 1.93: not above it
    auto [tallIsland, tallBar] = layout(1080, 2340);
    EXPECT_FLOAT_EQ(edgeIsland, normalIsland);
    EXPECT_FLOAT_EQ(tallIsland, normalIsland - 60.0f);
    EXPECT_FLOAT_EQ(tallBar, normalBar);
    EXPECT_FLOAT_EQ(edgeBar, normalBar);
}

}  // namespace
