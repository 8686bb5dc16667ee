// The zoo scene's driver on the real area scenes, booted headless and played by the pointer:
// drags and glides along the camera line, the tap rule, the popup a tap on an enclosure opens,
// the first visit's lock, the way to an earlier area and the way back to the game scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "level/GameModel.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/frame/Input.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/RectTransform.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/StartupScene.hpp"
#include "scenes/zoo/ZooScene.hpp"
#include "services/QVSceneManager.hpp"
#include "zoo/ZooCameraAutoFix.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooPages.hpp"
#include "zoo/ZooUIManager.hpp"

namespace {

using namespace platform;

constexpr float kScreenW = 1080.0f, kScreenH = 1920.0f;

class ZooDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::RegisterMainScene();
        scenes::RegisterZooScenes();
        scenes::RegisterStartupScene();
        ApplicationModel::Init();
    }

    // The area booted straight from the store's progress, until its cover has opened on the
    // collection page.
    bool enter(int area) {
        if (!h.Boot(QVSceneManager::ZooScenePrefix + std::to_string(area))) return false;
        return h.RunUntil([] { return settledOn(ZooPages::CollectPage); }, 300);
    }
    static bool settledOn(ZooPages page) {
        ZooManager* zoo = ZooManager::Instance();
        ZooUIManager* ui = ZooUIManager::Instance();
        return zoo && ui && !zoo->IsZooLoadHiding && ui->currentPage && ui->currentPageIndex == page &&
               !ui->currentPage->inAnimation;
    }
    static ZooManager* manager() { return ZooManager::Instance(); }
    static Transform* cameraTransform() { return manager()->zooCamera->transform(); }
    // The camera's place c on its line.
    static float lineC() { return cameraTransform()->localPosition.x; }
    static void setLineC(float c) { cameraTransform()->localPosition = ZooManager::calculZooCameraPos(c); }
    // One frame of `dt` real seconds (0: a frame in which no time passes).
    void frame(double dt) {
        if (dt <= 0.0) {
            Engine::Tick(0.0f);
            return;
        }
        h.Backend().SetFrameTime(dt);
        h.Backend().Step();
        h.Backend().SetFrameTime(HeadlessBackend::DefaultFrameTime);
    }

    SceneHarness h;
};

TEST_F(ZooDriverTest, TheCameraIsFittedToTheScreenAndFramesItsEnclosureOnTheLine) {
    ASSERT_TRUE(enter(0));
    Camera* camera = manager()->zooCamera.get();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    const auto* fit = camera->gameObject()->GetComponent<ZooCameraAutoFix>();
    ASSERT_NE(fit, nullptr);
    // 5.4 / (1080 / 1920): the view is 10.8 units wide.
    EXPECT_NEAR(fit->AutoOrthographicSize, 9.6f, 1e-4f);
    EXPECT_NEAR(camera->orthographicSize, 9.6f, 1e-4f);
    ASSERT_TRUE(manager()->arCamera);
    EXPECT_EQ(manager()->arCamera->transform()->Parent(), camera->transform()) << "the overlay camera rides on the zoo camera";
    EXPECT_FLOAT_EQ(manager()->arCamera->orthographicSize, camera->orthographicSize);

    // Wherever an enclosure's place stands on the line, c = depth / sqrt 2 puts it in the middle
    // of the screen: the line's holder is turned so that its steps follow the enclosures.
    GameObject* world = GameObject::Find("area_0");
    ASSERT_NE(world, nullptr);
    for (int p = 0; p < 6; ++p) {
        Transform* place = world->transform()->Find("zoo_" + std::to_string(p));
        ASSERT_NE(place, nullptr) << p;
        cameraTransform()->localPosition = ZooManager::posZooToCamera(place->localPosition);
        const glm::vec3 at = camera->WorldToScreenPoint(place->Position() + glm::vec3(0.0f, 1.0f, 0.0f));
        EXPECT_NEAR(at.x, kScreenW * 0.5f, 1.0f) << p;
        EXPECT_NEAR(at.y, kScreenH * 0.5f, 1.0f) << p;
        EXPECT_GT(at.z, 5.0f) << p << ": in front of the camera";
    }
}

// The park follows the finger: a drag to the right takes the camera towards c = -1, and what
// stood in the middle of the screen moves right with the finger.
TEST_F(ZooDriverTest, DraggingRightMovesTheParkRightWithTheFinger) {
    ASSERT_TRUE(enter(0));
    setLineC(20.0f);
    Camera* camera = manager()->zooCamera.get();
    const glm::vec3 ground = camera->ScreenToWorldPoint({kScreenW * 0.5f, kScreenH * 0.5f, 40.0f});
    h.Press(300.0f, 900.0f);
    h.MoveTo(500.0f, 900.0f);  // 200 pixels right: the camera steps 200 * 9.6 / 960 = 2 back
    EXPECT_NEAR(lineC(), 18.0f, 1e-4f);
    EXPECT_GT(camera->WorldToScreenPoint(ground).x, kScreenW * 0.5f + 100.0f);
    h.MoveTo(100.0f, 900.0f);
    EXPECT_NEAR(lineC(), 22.0f, 1e-4f);
    h.Release();
}

// Movement under 3 pixels squared a frame is kept and counted once it adds up: the same finger
// moves the camera as far at any frame rate, to within the last uncounted pixel or two.
TEST_F(ZooDriverTest, ASlowDragMovesTheCameraAlikeAtEveryFrameRate) {
    ASSERT_TRUE(enter(0));
    const double rates[] = {30.0, 60.0, 120.0, 240.0};
    for (double fps : rates) {
        SCOPED_TRACE(fps);
        setLineC(20.0f);
        h.Backend().SetFrameTime(1.0 / fps);
        // 60 pixels to the left over half a second: 4 pixels a frame at 30 fps, half a pixel at 240.
        const int frames = int(std::lround(fps * 0.5));
        h.Press(600.0f, 900.0f);
        for (int i = 1; i <= frames; ++i) h.MoveTo(600.0f - 60.0f * float(i) / float(frames), 900.0f);
        EXPECT_NEAR(lineC(), 20.6f, 0.02f);
        // The glide's step is a frame's share of what the finger did: 60 px / 0.5 s at this rate.
        EXPECT_NEAR(manager()->speed, 0.6f / float(frames), 0.3f / float(frames));
        h.Release();
        h.Backend().SetFrameTime(HeadlessBackend::DefaultFrameTime);
        h.Press(600.0f, 900.0f);  // ends the glide
        h.Release();
    }
}

// A glide decays by its own frame's e^(-2 dt): a hitch (a capped third of a second) decays it
// once by that frame's factor, a frame of no time leaves it as it is, and the next ordinary
// frame decays it as before.
TEST_F(ZooDriverTest, AGlideDecaysByEachFramesOwnStep) {
    ASSERT_TRUE(enter(0));
    setLineC(10.0f);
    h.Press(900.0f, 900.0f);
    h.MoveTo(700.0f, 900.0f);  // 200 px left: 2 units a frame
    h.Release();               // not a tap: the glide waits for the next frame
    float speed = manager()->speed;
    ASSERT_NEAR(speed, 2.0f, 1e-4f);
    const struct {
        double dt;
        float gameStep;
    } frames[] = {{1.0 / 60.0, 1.0f / 60.0f}, {1.0, Engine::MaxDeltaTime}, {0.0, 0.0f}, {1.0 / 60.0, 1.0f / 60.0f},
                  {0.0, 0.0f}, {0.0, 0.0f}, {1.0 / 30.0, 1.0f / 30.0f}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.dt);
        const float c = lineC();
        frame(f.dt);
        const float expected = speed * std::exp(-2.0f * f.gameStep);
        EXPECT_NEAR(manager()->speed, expected, 1e-5f);
        EXPECT_NEAR(lineC(), c + expected, 1e-4f) << "the camera takes the decayed step";
        EXPECT_TRUE(manager()->keepMove);
        speed = expected;
    }
}

// However the frames run, a glide stops at the ends of the line and not beyond: with frames of
// no time it never decays and runs into the end; with capped frames it decays fast but a quick
// drag still carries it there.
TEST_F(ZooDriverTest, AGlideAtAZeroAndAtTheCappedStepStopsAtBothEndsOfTheLine) {
    ASSERT_TRUE(enter(0));
    const struct {
        const char* name;
        double dt;
        float from, dragX, end;
    } cases[] = {
        {"no time, deeper", 0.0, 25.0f, -1000.0f, 42.0f},
        {"no time, back", 0.0, 17.0f, 1000.0f, -1.0f},
        {"capped, deeper", 1.0, 25.0f, -1000.0f, 42.0f},
        {"capped, back", 1.0, 17.0f, 1000.0f, -1.0f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        setLineC(k.from);
        const float x0 = k.dragX < 0.0f ? 1040.0f : 40.0f;
        h.Press(x0, 900.0f);
        h.MoveTo(x0 + k.dragX, 900.0f);
        h.Release();
        float lowest = lineC(), highest = lineC();
        int frames = 0;
        while (manager()->speed != 0.0f && frames < 400) {
            frame(k.dt);
            lowest = std::min(lowest, lineC());
            highest = std::max(highest, lineC());
            ++frames;
        }
        EXPECT_LT(frames, 400) << "the glide ends";
        EXPECT_FLOAT_EQ(lineC(), k.end);
        EXPECT_GE(lowest, -1.0f);
        EXPECT_LE(highest, 42.0f);
        // It stays there: later frames do not move the camera off the end.
        for (int i = 0; i < 3; ++i) frame(k.dt);
        EXPECT_FLOAT_EQ(lineC(), k.end);
    }
}

// A glide from a slow drag decays to a halt once its step falls under 0.001 units a frame.
TEST_F(ZooDriverTest, AGlideComesToRestBelowAThousandthOfAUnitAFrame) {
    ASSERT_TRUE(enter(0));
    setLineC(10.0f);
    h.Press(600.0f, 900.0f);
    h.MoveTo(580.0f, 900.0f);
    h.Release();
    ASSERT_GT(manager()->speed, 0.001f);
    ASSERT_TRUE(h.RunUntil([] { return manager()->speed == 0.0f; }, 600));
    const float rest = lineC();
    EXPECT_GT(rest, 10.2f);
    EXPECT_LT(rest, 10.2f + 0.2f / (1.0f - std::exp(-2.0f / 60.0f)));
    h.RunFrames(10);
    EXPECT_FLOAT_EQ(lineC(), rest);
}

// The zoo's need-level popup, on a zoo of an earlier area: the camera cannot get there in this
// scene, so the cover shuts and the earlier area opens, on that zoo.
TEST_F(ZooDriverTest, MovingToAZooOfAnEarlierAreaLoadsThatArea) {
    // Area 0 all rescued and built but zoo 3 below its top; zoo 6 (area 1) is the next to build,
    // its animal rescued, the star level too low for it.
    ApplicationModel::CurrentAnimalIndex = 7;
    ApplicationModel::CurrentZooIndex = 6;
    ApplicationModel::CurrentStarLevel = 5;
    for (int z = 0; z < 6; ++z) ApplicationModel::GetZooLevelByIndex(z) = {ApplicationModel::GetMaxLevel(z, 0), 1};
    ApplicationModel::GetZooLevelByIndex(3)[0] = 2;
    ASSERT_TRUE(enter(1));
    ASSERT_EQ(SceneManager::GetActiveScene()->Name(), "Scene1");
    manager()->ZooMoveNotApproach();
    ASSERT_TRUE(h.RunUntil([] { return SceneManager::GetActiveScene()->Name() == "Scene0"; }, 120));
    QVSceneManager* switcher = QVSceneManager::Instance();
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->currentZooIndex, 3);
    EXPECT_EQ(switcher->orign, "home");
    ASSERT_TRUE(h.RunUntil([] { return settledOn(ZooPages::CollectPage); }, 300));
}

// Within the area the camera only moves: to the deepest zoo where stars can still be earned.
TEST_F(ZooDriverTest, MovingToAZooOfThisAreaGlidesTheCameraThereWithoutZooming) {
    ApplicationModel::CurrentAnimalIndex = 4;
    ApplicationModel::CurrentZooIndex = 3;
    ApplicationModel::CurrentStarLevel = 1;
    for (int z = 0; z < 3; ++z) ApplicationModel::GetZooLevelByIndex(z) = {1, 1};
    ASSERT_TRUE(enter(0));
    const float zoom = manager()->zooCamera->orthographicSize;
    manager()->ZooMoveNotApproach();
    h.RunSeconds(0.5);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Scene0");
    // z = 1 is the first from the current zoo down within the star level and below its top.
    GameObject* world = GameObject::Find("area_0");
    ASSERT_NE(world, nullptr);
    EXPECT_NEAR(lineC(), ZooManager::posZooToCamera(world->transform()->Find("zoo_1")->localPosition).x, 1e-3f);
    EXPECT_FLOAT_EQ(manager()->zooCamera->orthographicSize, zoom);
}

// The collection page's home button goes back to the game scene behind the cover; the game
// scene opens its home page, and the level's model, hidden in the zoo, shows again.
TEST_F(ZooDriverTest, TheHomeButtonLeavesForTheGameScene) {
    ApplicationModel::CurrentAnimalIndex = 1;
    ApplicationModel::CurrentZooIndex = 1;
    ApplicationModel::GetZooLevelByIndex(0) = {1, 1};
    ASSERT_TRUE(enter(0));
    GameObject* home = GameObject::Find("ZooPagesCanvas/CollectPage/Container/Home");
    ASSERT_NE(home, nullptr);
    const glm::vec2 at = home->GetComponent<RectTransform>()->GetScreenRect().Center();
    h.Tap(at.x, at.y);
    ASSERT_TRUE(h.RunUntil([] { return SceneManager::GetActiveScene()->Name() == "MainScene"; }, 120));
    EXPECT_EQ(QVSceneManager::Instance()->_lastScene, "Scene0");
}

}  // namespace
