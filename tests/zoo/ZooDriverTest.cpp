// The zoo scene's driver on the real area scenes, booted headless and played by the pointer:
// drags and glides along the camera line, the tap rule, the popup a tap on an enclosure opens,
// the first visit's lock, the way to an earlier area and the way back to the game scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/GameModel.hpp"
#include "platform/facilities/BackAction.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/frame/Input.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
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
#include "platform/headless/RecordingAnalytics.hpp"
#include "services/QVSceneManager.hpp"
#include "zoo/Zoo.hpp"
#include "zoo/ZooCameraAutoFix.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooNeedAnimalPopUp.hpp"
#include "zoo/ZooNeedLevelPopUp.hpp"
#include "zoo/ZooPages.hpp"
#include "zoo/ZooUIManager.hpp"

namespace {

using namespace platform;

constexpr float kDriverScreenW = 1080.0f, kDriverScreenH = 1920.0f;

class ZooDriverTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }
    // A fresh world: harness, scenes and an empty progress record (set its fields, then enter).
    void restart() {
        h.reset();
        h = std::make_unique<SceneHarness>();
        scenes::RegisterMainScene();
        scenes::RegisterZooScenes();
        scenes::RegisterStartupScene();
        ApplicationModel::Init();
    }

    // The area booted straight from the store's progress, until its cover has opened on the
    // collection page.
    bool enter(int area) {
        if (!h->Boot(QVSceneManager::ZooScenePrefix + std::to_string(area))) return false;
        return h->RunUntil([] { return settledOn(ZooPages::CollectPage); }, 300);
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
        h->Backend().SetFrameTime(dt);
        h->Backend().Step();
        h->Backend().SetFrameTime(HeadlessBackend::DefaultFrameTime);
    }

    // The enclosure of `zooIndex` in the open area, or null.
    static Zoo* zoo(int zooIndex) {
        for (const auto& ref : manager()->ZooLst)
            if (ref && ref->ZooIndex() == zooIndex) return ref.get();
        return nullptr;
    }
    // The camera framing `target`, and a screen point where a tap finds its tap box first (its
    // idle display, sign or animals may stand in front of some of it).
    static glm::vec2 frame(Zoo* target) {
        cameraTransform()->localPosition = ZooManager::posZooToCamera(target->transform()->localPosition);
        Camera* camera = manager()->zooCamera.get();
        const glm::vec3 offsets[] = {{0.0f, 1.0f, 0.0f},  {-2.0f, 0.5f, 2.0f}, {2.0f, 0.5f, 2.0f}, {-2.0f, 0.5f, -2.0f},
                                     {2.0f, 0.5f, -2.0f}, {0.0f, 0.5f, 3.0f},  {-3.0f, 0.5f, 0.0f}};
        for (const glm::vec3& offset : offsets) {
            const glm::vec3 at = camera->WorldToScreenPoint(target->transform()->Position() + offset);
            RaycastHit hit;
            if (Physics::Raycast(camera->ScreenPointToRay({at.x, at.y}), hit, 100.0f) &&
                dynamic_cast<BoxCollider*>(hit.collider) && hit.transform->Parent() == target->transform())
                return {at.x, at.y};
        }
        ADD_FAILURE() << "no point of zoo " << target->ZooIndex() << "'s tap box is in sight";
        return {0.0f, 0.0f};
    }
    static bool popupOpen(const ObjectRef<GameObject>& background) { return background && background->ActiveInHierarchy(); }

    std::unique_ptr<SceneHarness> h;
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
        EXPECT_NEAR(at.x, kDriverScreenW * 0.5f, 1.0f) << p;
        EXPECT_NEAR(at.y, kDriverScreenH * 0.5f, 1.0f) << p;
        EXPECT_GT(at.z, 5.0f) << p << ": in front of the camera";
    }
}

// The park follows the finger: a drag to the right takes the camera towards c = -1, and what
// stood in the middle of the screen moves right with the finger.
TEST_F(ZooDriverTest, DraggingRightMovesTheParkRightWithTheFinger) {
    ASSERT_TRUE(enter(0));
    setLineC(20.0f);
    Camera* camera = manager()->zooCamera.get();
    const glm::vec3 ground = camera->ScreenToWorldPoint({kDriverScreenW * 0.5f, kDriverScreenH * 0.5f, 40.0f});
    h->Press(300.0f, 900.0f);
    h->MoveTo(500.0f, 900.0f);  // 200 pixels right: the camera steps 200 * 9.6 / 960 = 2 back
    EXPECT_NEAR(lineC(), 18.0f, 1e-4f);
    EXPECT_GT(camera->WorldToScreenPoint(ground).x, kDriverScreenW * 0.5f + 100.0f);
    h->MoveTo(100.0f, 900.0f);
    EXPECT_NEAR(lineC(), 22.0f, 1e-4f);
    h->Release();
}

// Movement under 3 pixels squared a frame is kept and counted once it adds up: the same finger
// moves the camera as far at any frame rate, to within the last uncounted pixel or two.
TEST_F(ZooDriverTest, ASlowDragMovesTheCameraAlikeAtEveryFrameRate) {
    ASSERT_TRUE(enter(0));
    const double rates[] = {30.0, 60.0, 120.0, 240.0};
    for (double fps : rates) {
        SCOPED_TRACE(fps);
        setLineC(20.0f);
        h->Backend().SetFrameTime(1.0 / fps);
        // 60 pixels to the left over half a second: 4 pixels a frame at 30 fps, half a pixel at 240.
        const int frames = int(std::lround(fps * 0.5));
        h->Press(600.0f, 900.0f);
        for (int i = 1; i <= frames; ++i) h->MoveTo(600.0f - 60.0f * float(i) / float(frames), 900.0f);
        EXPECT_NEAR(lineC(), 20.6f, 0.02f);
        // The glide's step is a frame's share of what the finger did: 60 px / 0.5 s at this rate.
        EXPECT_NEAR(manager()->speed, 0.6f / float(frames), 0.3f / float(frames));
        h->Release();
        h->Backend().SetFrameTime(HeadlessBackend::DefaultFrameTime);
        h->Press(600.0f, 900.0f);  // ends the glide
        h->Release();
    }
}

// A glide decays by its own frame's e^(-2 dt): a hitch (a capped third of a second) decays it
// once by that frame's factor, a frame of no time leaves it as it is, and the next ordinary
// frame decays it as before.
TEST_F(ZooDriverTest, AGlideDecaysByEachFramesOwnStep) {
    ASSERT_TRUE(enter(0));
    setLineC(10.0f);
    h->Press(900.0f, 900.0f);
    h->MoveTo(700.0f, 900.0f);  // 200 px left: 2 units a frame
    h->Release();               // not a tap: the glide waits for the next frame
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
        h->Press(x0, 900.0f);
        h->MoveTo(x0 + k.dragX, 900.0f);
        h->Release();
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
    h->Press(600.0f, 900.0f);
    h->MoveTo(580.0f, 900.0f);
    h->Release();
    ASSERT_GT(manager()->speed, 0.001f);
    ASSERT_TRUE(h->RunUntil([] { return manager()->speed == 0.0f; }, 600));
    const float rest = lineC();
    EXPECT_GT(rest, 10.2f);
    EXPECT_LT(rest, 10.2f + 0.2f / (1.0f - std::exp(-2.0f / 60.0f)));
    h->RunFrames(10);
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
    ASSERT_TRUE(h->RunUntil([] { return SceneManager::GetActiveScene()->Name() == "Scene0"; }, 120));
    QVSceneManager* switcher = QVSceneManager::Instance();
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->currentZooIndex, 3);
    EXPECT_EQ(switcher->orign, "home");
    ASSERT_TRUE(h->RunUntil([] { return settledOn(ZooPages::CollectPage); }, 300));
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
    h->RunSeconds(0.5);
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
    h->Tap(at.x, at.y);
    ASSERT_TRUE(h->RunUntil([] { return SceneManager::GetActiveScene()->Name() == "MainScene"; }, 120));
    EXPECT_EQ(QVSceneManager::Instance()->_lastScene, "Scene0");
}

// The one tap rule of the game: let go within 20 pixels of the press and within 0.15 s. A press
// on the current enclosure that is no tap opens nothing; on bare ground a release that is a tap
// still runs the glide's step of its frame, one that is not waits for the next frame.
TEST_F(ZooDriverTest, OnlyAReleaseWithinTwentyPixelsAndAFifteenthOfASecondIsATap) {
    const struct {
        float moved;   // pixels to the right before letting go
        int heldFrames;  // frames of 1/60 s the finger rests before letting go
        bool tap;
    } cases[] = {{0.0f, 0, true}, {20.0f, 0, true}, {25.0f, 0, false}, {0.0f, 6, true}, {0.0f, 12, false},
                 {20.0f, 6, true}, {25.0f, 12, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.moved << " px, " << k.heldFrames << " frames");
        // The first visit: zoo 0 rescued and unbuilt, so a tap on it opens the upgrade page.
        restart();
        ApplicationModel::CurrentAnimalIndex = 1;
        ASSERT_TRUE(enter(0));
        Zoo* first = zoo(0);
        ASSERT_NE(first, nullptr);
        const glm::vec2 at = frame(first);
        h->Press(at.x, at.y);
        if (k.moved > 0.0f) h->MoveTo(at.x + k.moved, at.y);
        for (int i = 0; i < k.heldFrames; ++i) h->MoveTo(at.x + k.moved, at.y);
        h->Release();
        h->RunFrames(2);
        EXPECT_EQ(manager()->IsUping, k.tap);
        EXPECT_EQ(ZooUIManager::Instance()->currentPageIndex, k.tap ? ZooPages::ZooUpPage : ZooPages::CollectPage);

        // Bare sea at the bottom of the screen: nothing to open, only the glide.
        restart();
        ApplicationModel::CurrentAnimalIndex = 1;
        ASSERT_TRUE(enter(0));
        setLineC(20.0f);
        h->Press(540.0f, 60.0f);
        if (k.moved > 0.0f) h->MoveTo(540.0f + k.moved, 60.0f);
        for (int i = 0; i < k.heldFrames; ++i) h->MoveTo(540.0f + k.moved, 60.0f);
        const float beforeRelease = lineC();
        h->Release();
        if (k.moved > 0.0f)
            EXPECT_EQ(lineC() != beforeRelease, k.tap) << "the release frame's glide step";
        else
            EXPECT_FLOAT_EQ(lineC(), beforeRelease);
        EXPECT_FALSE(manager()->IsUping);
    }
}

// What a tap on an enclosure opens: nothing beyond the zoo chain; the need-animal popup while
// its animal is not rescued; the need-level popup on the zoo to build next while the star level
// is below its index; else the camera comes close and the upgrade page opens. The current zoo's
// choice is logged with its reason.
TEST_F(ZooDriverTest, ATapOnAnEnclosureOpensWhatItsStateAsksFor) {
    enum class Opens { Nothing, NeedAnimal, NeedLevel, Upgrade };
    const struct {
        const char* name;
        int tapped, animalIndex, zooIndex, starLevel;
        Opens opens;
        const char* logged;  // status of "zoo_build_click", or "" for none
    } cases[] = {
        {"beyond the chain", 2, 3, 1, 5, Opens::Nothing, ""},
        {"current, animal missing", 1, 1, 1, 5, Opens::NeedAnimal, "animal"},
        {"earlier, animal missing", 0, 0, 1, 5, Opens::NeedAnimal, ""},
        {"current, star level too low", 1, 2, 1, 0, Opens::NeedLevel, "level"},
        {"current, star level enough", 1, 2, 1, 1, Opens::Upgrade, "build"},
        {"built, star level low", 0, 2, 1, 0, Opens::Upgrade, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        restart();
        ApplicationModel::CurrentAnimalIndex = k.animalIndex;
        ApplicationModel::CurrentZooIndex = k.zooIndex;
        ApplicationModel::CurrentStarLevel = k.starLevel;
        for (int z = 0; z < k.zooIndex; ++z) ApplicationModel::GetZooLevelByIndex(z) = {1, 1};
        ASSERT_TRUE(enter(0));
        Zoo* tapped = zoo(k.tapped);
        ASSERT_NE(tapped, nullptr);
        const glm::vec2 at = frame(tapped);
        h->Tap(at.x, at.y);
        h->RunSeconds(0.6);
        ZooUIManager* ui = ZooUIManager::Instance();
        EXPECT_EQ(manager()->IsUping, k.opens != Opens::Nothing);
        if (k.opens != Opens::Nothing) EXPECT_EQ(manager()->CurrentZoo.get(), tapped);
        EXPECT_EQ(popupOpen(ui->zooNeedAnimalPopUp ? ui->zooNeedAnimalPopUp->background : ObjectRef<GameObject>()),
                  k.opens == Opens::NeedAnimal);
        EXPECT_EQ(popupOpen(ui->zooNeedLevelPopUp ? ui->zooNeedLevelPopUp->background : ObjectRef<GameObject>()),
                  k.opens == Opens::NeedLevel);
        EXPECT_EQ(ui->currentPageIndex, k.opens == Opens::Upgrade ? ZooPages::ZooUpPage : ZooPages::CollectPage);
        const float normal = manager()->zooCamera->gameObject()->GetComponent<ZooCameraAutoFix>()->AutoOrthographicSize;
        EXPECT_NEAR(manager()->zooCamera->orthographicSize, k.opens == Opens::Upgrade ? normal / 1.4f : normal, 1e-4f);
        const auto* click = h->Analytics().Last("zoo_build_click");
        if (*k.logged) {
            ASSERT_NE(click, nullptr);
            EXPECT_EQ(click->attributes.at("name").text, std::to_string(k.tapped));
            EXPECT_EQ(click->attributes.at("status").text, k.logged);
        } else {
            EXPECT_EQ(click, nullptr);
        }
    }
}

// The approach and the way back: both cameras zoom to 1/1.4 of the normal size while the camera
// comes to the enclosure, then back to the normal size on the line, and only then does the park
// take input again.
TEST_F(ZooDriverTest, TheCameraReturnsFromAnEnclosureBeforeTheParkTakesInputAgain) {
    ApplicationModel::CurrentAnimalIndex = 2;
    ApplicationModel::CurrentZooIndex = 1;
    ApplicationModel::CurrentStarLevel = 1;
    ApplicationModel::GetZooLevelByIndex(0) = {1, 1};
    ASSERT_TRUE(enter(0));
    Zoo* second = zoo(1);
    ASSERT_NE(second, nullptr);
    setLineC(3.0f);
    manager()->CurrentZoo = second;
    manager()->ZooApproach();
    h->RunSeconds(0.5);
    const float normal = manager()->zooCamera->gameObject()->GetComponent<ZooCameraAutoFix>()->AutoOrthographicSize;
    EXPECT_NEAR(lineC(), ZooManager::posZooToCamera(second->transform()->localPosition).x, 1e-4f);
    EXPECT_NEAR(manager()->arCamera->orthographicSize, normal / 1.4f, 1e-4f);
    manager()->ReturnZooCamera();
    h->RunSeconds(0.2);
    EXPECT_TRUE(manager()->IsUping) << "still returning";
    h->RunSeconds(0.2);
    EXPECT_FALSE(manager()->IsUping);
    EXPECT_NEAR(manager()->zooCamera->orthographicSize, normal, 1e-4f);
    EXPECT_NEAR(manager()->arCamera->orthographicSize, normal, 1e-4f);
    EXPECT_TRUE(h->RunUntil([] { return settledOn(ZooPages::CollectPage); }, 120));
}

// The first visit (zoo 0 rescued, nothing built): the tap hand pulses on the first enclosure and
// the collection page's home button, and the back key with it, leave nobody out of the zoo.
// Once zoo 0 stands, the next visit has no hand and leaves at once.
TEST_F(ZooDriverTest, TheFirstVisitIsLockedUntilTheFirstBuild) {
    for (bool built : {false, true}) {
        SCOPED_TRACE(built ? "zoo 0 built" : "first visit");
        restart();
        ApplicationModel::CurrentAnimalIndex = 1;
        if (built) {
            ApplicationModel::CurrentZooIndex = 1;
            ApplicationModel::GetZooLevelByIndex(0) = {1, 1};
        }
        ASSERT_TRUE(enter(0));
        EXPECT_EQ(manager()->IsFirstIn, !built);
        GameObject* hand = manager()->xiaoShou.get();
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->ActiveInHierarchy(), !built);
        if (!built) {
            const float a = hand->transform()->localScale.x;
            h->RunSeconds(0.2);
            EXPECT_GT(hand->transform()->localScale.x, a) << "the hand pulses";
        }
        EXPECT_EQ(BackAction::Handle(), built) << "the back key leaves only once zoo 0 stands";
        GameObject* home = GameObject::Find("ZooPagesCanvas/CollectPage/Container/Home");
        ASSERT_NE(home, nullptr);
        const glm::vec2 at = home->GetComponent<RectTransform>()->GetScreenRect().Center();
        h->Tap(at.x, at.y);
        const bool left = h->RunUntil([] { return SceneManager::GetActiveScene()->Name() == "MainScene"; }, 120);
        EXPECT_EQ(left, built);
    }
}

// The back key in the zoo: the open popup first, then the upgrade page as its back button goes,
// then the zoo's own page goes home.
TEST_F(ZooDriverTest, TheBackKeyClosesThePopupThenTheUpgradePageThenGoesHome) {
    ApplicationModel::CurrentAnimalIndex = 2;
    ApplicationModel::CurrentZooIndex = 1;
    ApplicationModel::CurrentStarLevel = 0;
    ApplicationModel::GetZooLevelByIndex(0) = {1, 1};
    ASSERT_TRUE(enter(0));
    ZooUIManager* ui = ZooUIManager::Instance();
    ASSERT_TRUE(ui->zooNeedLevelPopUp);
    const glm::vec2 at = frame(zoo(1));  // the star level does not reach zoo 1
    h->Tap(at.x, at.y);
    h->RunSeconds(0.5);
    ASSERT_TRUE(popupOpen(ui->zooNeedLevelPopUp->background));
    EXPECT_TRUE(BackAction::Handle());
    EXPECT_FALSE(popupOpen(ui->zooNeedLevelPopUp->background));
    h->RunSeconds(0.4);
    EXPECT_FALSE(manager()->IsUping);

    manager()->CurrentZoo = zoo(0);
    manager()->ZooApproach();
    ASSERT_TRUE(h->RunUntil([] { return settledOn(ZooPages::ZooUpPage); }, 120));
    h->RunSeconds(0.5);
    EXPECT_TRUE(BackAction::Handle());
    ASSERT_TRUE(h->RunUntil([] { return settledOn(ZooPages::CollectPage) && !manager()->IsUping; }, 120));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Scene0");

    EXPECT_TRUE(BackAction::Handle());
    EXPECT_TRUE(h->RunUntil([] { return SceneManager::GetActiveScene()->Name() == "MainScene"; }, 120));
}

}  // namespace
