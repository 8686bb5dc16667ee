// The level driver in a headless game scene: the first loading sequence, the tap and drag
// rules, turning the model as the player sees it, the shot queue, dropped taps, the outcome of a
// level won with the last shot, presses on the interface, and the progress rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "level/Ball.hpp"
#include "level/GameManager.hpp"
#include "level/GameModel.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/StageType.hpp"
#include "tests/level/BallWorld.hpp"
#include "tests/level/LevelWorld.hpp"

namespace {

using level_test::LevelWorld;

TEST(GameManagerStartUp, FirstEntryLoadsBehindTheOverlayInOrderThenShowsHome) {
    LevelWorld w;
    w.h.RunFrames(1);
    EXPECT_TRUE(w.ui->loadingShown) << "the overlay covers the first loading";
    EXPECT_TRUE(w.manager->IsBlockedTouch);
    ASSERT_TRUE(w.RunToHome());

    // 50 after the record, the pool's warm-up (10 balls on each of 3 holders: one step each),
    // 99 after the shapes.
    EXPECT_EQ(w.loading, (std::vector<int>{50, 55, 70, 71, 72, 73, 95, 99}));
    ASSERT_EQ(w.loadingAt.size(), w.loading.size());
    EXPECT_GE(w.loadingAt[1] - w.loadingAt[0], 0.5f) << "0.5 s after the record is loaded";
    EXPECT_FALSE(w.ui->loadingShown);
    EXPECT_EQ(w.Model()->InitType, "home");
    EXPECT_EQ(w.Model()->gameObject()->GetScene(), platform::SceneManager::GetPersistentScene())
        << "the model survives scene changes";
    EXPECT_EQ(ApplicationModel::QVStartNum, 1);
    EXPECT_GT(w.Model()->modelAllBallNum, 0);
    EXPECT_FALSE(w.manager->IsModelAction) << "the start fall is over before the home page";
    EXPECT_TRUE(w.manager->IsBlockedTouch) << "the home page does not turn the model";
    EXPECT_EQ(w.manager->PlayerBallNum(), 10) << "stage 1 starts with 10 shots";
    EXPECT_FALSE(w.shotObject->ActiveSelf()) << "the shot ball is hidden";
}

TEST(GameManagerStartUp, ReturnFromTheZooKeepsTheModelFromHomeAndPreparesTheNextFromWin) {
    struct Case {
        const char* initType;
        bool rebuilt;
    };
    for (Case c : {Case{"home", false}, Case{"win", true}}) {
        SCOPED_TRACE(c.initType);
        LevelWorld w;
        ASSERT_TRUE(w.RunToHome());
        std::vector<Ball*> before = w.Model()->allBallLst;
        int holder = w.Model()->rotateWrapIndex;
        w.Model()->InitType = c.initType;
        platform::SceneManager::LoadScene("MainScene");
        ASSERT_TRUE(w.RunToHome());
        EXPECT_EQ(w.Model()->rotateWrapIndex != holder, c.rebuilt);
        if (!c.rebuilt) {
            EXPECT_EQ(w.Model()->allBallLst, before);
        }
        EXPECT_TRUE(w.manager->IsBlockedTouch);
        EXPECT_FALSE(w.shotObject->ActiveSelf());
    }
}

// Once the zoo's cover has lifted, the love-it popup opens when the player has not been asked yet
// and an animal stage was won since the popup last opened.
TEST(GameManagerStartUp, BackFromTheZooTheLoveItPopupOpensOnlyWhenItIsDue) {
    struct Case {
        int isLoveIt;
        bool couldShowRate;
        bool opens;
    };
    for (Case c : {Case{0, true, true}, Case{1, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE("IsLoveIt " + std::to_string(c.isLoveIt) + ", CouldShowRate " + std::to_string(c.couldShowRate));
        LevelWorld w;
        ASSERT_TRUE(w.RunToHome());
        ApplicationModel::IsLoveIt = c.isLoveIt;
        ApplicationModel::CouldShowRate = c.couldShowRate;
        w.Model()->InitType = "home";
        platform::SceneManager::LoadScene("MainScene");
        ASSERT_TRUE(w.RunToHome());
        ASSERT_TRUE(w.ui->zooUncover) << "the driver lifts the zoo's cover";
        EXPECT_EQ(w.ui->Count("LovePopUpShow"), 0) << "not before the cover has lifted";
        w.ui->zooUncover();
        EXPECT_EQ(w.ui->Count("LovePopUpShow"), c.opens ? 1 : 0);
    }
}

// A press on the model shoots only when it is let go within 20 pixels and 0.15 s of where and
// when it began; whatever moves more than a pixel or two a frame turns the model on the way.
TEST(GameManagerInput, OnlyAShortCloseTapShoots) {
    struct Case {
        const char* name;
        glm::vec2 via;     // where the pointer goes first, from the press; zero: nowhere
        glm::vec2 moveBy;  // where it is let go, from the press
        double holdSeconds;
        bool shoots;
        bool turns;
    };
    const Case cases[] = {
        {"a tap", {0, 0}, {0, 0}, 0.0, true, false},
        {"moved 19 px", {0, 0}, {19, 0}, 0.0, true, true},
        {"moved 25 px", {0, 0}, {25, 0}, 0.0, false, true},
        {"moved 15 px up and 15 px across", {0, 0}, {15, 15}, 0.0, false, true},
        {"held 0.1 s", {0, 0}, {0, 0}, 0.1, true, false},
        {"held 0.2 s", {0, 0}, {0, 0}, 0.2, false, false},
        {"dragged 120 px away and back within 0.15 s", {120, 0}, {0, 0}, 0.0, true, true},
        {"dragged 120 px away and back to 10 px over 0.3 s", {120, 0}, {10, 0}, 0.3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        ASSERT_TRUE(w.RunToHome());
        ASSERT_TRUE(w.Play(2, 0));
        int shotsBefore = w.manager->PlayerBallNum();
        glm::quat turnBefore = w.Model()->RotateWrap->transform()->Rotation();
        glm::vec2 at = w.ScreenOf(w.FrontBall());
        w.h.Press(at.x, at.y);
        if (c.via != glm::vec2(0.0f)) w.h.MoveTo(at.x + c.via.x, at.y + c.via.y);
        if (c.holdSeconds > 0.0) w.h.RunSeconds(c.holdSeconds - w.h.Backend().FrameTime());
        if (c.moveBy != glm::vec2(0.0f) || c.via != glm::vec2(0.0f)) w.h.MoveTo(at.x + c.moveBy.x, at.y + c.moveBy.y);
        w.h.Release();
        EXPECT_EQ(w.shots.size(), c.shoots ? 1u : 0u);
        EXPECT_EQ(w.manager->PlayerBallNum(), shotsBefore - (c.shoots ? 1 : 0));
        EXPECT_EQ(w.Model()->RotateWrap->transform()->Rotation() != turnBefore, c.turns);
    }
}

TEST(GameManagerInput, TheTapThatStartsALevelFromHomeCannotShoot) {
    LevelWorld w;
    ASSERT_TRUE(w.RunToHome());
    w.manager->WaitToTap = true;
    w.TapBall(w.FrontBall());
    EXPECT_EQ(w.Page(), MenuPages::InGamePage);
    EXPECT_FALSE(w.manager->WaitToTap);
    EXPECT_TRUE(w.shots.empty()) << "taps shoot only 0.2 s after the start of play";
    w.h.RunSeconds(0.25);
    w.TapBall(w.FrontBall());
    EXPECT_EQ(w.shots.size(), 1u);
}

// On the home page a press anywhere starts the level, unless it lands on an element that takes
// taps: a button, a panel holding one, or a popup's dimmed backdrop.
TEST(GameManagerInput, FromHomeAPressStartsTheLevelUnlessItLandsOnWhatTakesTaps) {
    struct Case {
        const char* name;
        const char* element;  // the element pressed at its centre; null: the open sky
        bool starts;
    };
    const Case cases[] = {
        {"the open sky", nullptr, true},
        {"a picture that takes no taps", "Picture", true},
        {"a backdrop that takes taps", "Backdrop", false},
        {"a panel holding a button, beside the button", "Group", false},
        {"a button", "SettingBtn", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        ASSERT_TRUE(w.RunToHome());
        platform::Transform* canvas = w.settingsButton->gameObject()->transform()->Parent();
        menu_test::Element("Picture", canvas, {300.0f, 200.0f}, {-250.0f, 600.0f})
            ->AddComponent<platform::Image>()
            ->raycastTarget = false;
        menu_test::Element("Backdrop", canvas, {300.0f, 200.0f}, {-250.0f, 300.0f})->AddComponent<platform::Image>();
        platform::GameObject* group = menu_test::Element("Group", canvas, {300.0f, 300.0f}, {250.0f, 600.0f});
        group->AddComponent<platform::Image>();
        menu_test::MakeButton("Inner", group->transform(), {0.0f, -110.0f}, [] {}, {120.0f, 60.0f});

        glm::vec2 at(540.0f, 1880.0f);
        if (c.element) {
            platform::GameObject* pressed = platform::GameObject::Find(c.element);
            ASSERT_NE(pressed, nullptr);
            at = pressed->GetComponent<platform::RectTransform>()->GetScreenRect().Center();
        }
        w.manager->WaitToTap = true;
        w.h.Tap(at.x, at.y);
        EXPECT_EQ(w.Page() == MenuPages::InGamePage, c.starts);
        EXPECT_EQ(w.manager->WaitToTap, !c.starts);
    }
}

TEST(GameManagerInput, ATapDuringAShotOrItsColouringIsDropped) {
    LevelWorld w;
    ASSERT_TRUE(w.RunToHome());
    ASSERT_TRUE(w.Play(2, 0));
    Ball* target = w.FrontBall();
    w.TapBall(target);
    ASSERT_EQ(w.shots.size(), 1u);
    EXPECT_EQ(w.shots[0].duration, 0.5f);

    w.h.RunSeconds(0.2);
    ASSERT_TRUE(w.manager->IsBlockedTouch) << "the shot is in flight";
    w.TapBall(target);
    w.h.RunSeconds(0.35);
    ASSERT_TRUE(w.manager->IsColoring) << "the patch is colouring";
    ASSERT_FALSE(w.manager->IsBlockedTouch) << "the model may be turned while it colours";
    w.TapBall(target);
    EXPECT_EQ(w.shots.size(), 1u);
    EXPECT_EQ(w.manager->PlayerBallNum(), 9);

    ASSERT_TRUE(w.RunUntilReady());
    w.TapBall(w.FrontBall());
    EXPECT_EQ(w.shots.size(), 2u) << "dropped, not queued, and play goes on";
    EXPECT_EQ(w.manager->PlayerBallNum(), 8);
}

TEST(GameManagerInput, APressThatBeginsOnAButtonNeitherTurnsNorShoots) {
    LevelWorld w;
    ASSERT_TRUE(w.RunToHome());
    ASSERT_TRUE(w.Play(2, 0));
    glm::vec2 button = w.ButtonCentre();
    // The button sits over the model: without it this point would aim at a ball.
    platform::RaycastHit hit;
    ASSERT_TRUE(
        platform::Physics::Raycast(w.Camera()->ScreenPointToRay(button), hit, 100.0f, w.manager->ballLayerMask));

    glm::quat before = w.Model()->RotateWrap->transform()->Rotation();
    w.h.Drag(button, button + glm::vec2(150.0f, 60.0f), 6);
    w.h.Tap(button.x, button.y);
    EXPECT_EQ(w.Model()->RotateWrap->transform()->Rotation(), before);
    EXPECT_TRUE(w.shots.empty());
    EXPECT_EQ(w.settingsClicks, 1) << "the button still takes its tap";

    glm::vec2 off = w.ScreenOf(w.FrontBall()) + glm::vec2(0.0f, 200.0f);
    w.h.Drag(off, off + glm::vec2(150.0f, 0.0f), 6);
    EXPECT_NE(w.Model()->RotateWrap->transform()->Rotation(), before) << "a drag off the button turns";
}

// The front of the model follows the finger on screen, whatever the camera's yaw.
TEST(GameManagerInput, ADragTurnsTheFrontOfTheModelTheWayTheFingerMoves) {
    struct Case {
        glm::vec2 drag;
        float cameraYaw;
    };
    const Case cases[] = {
        {{90, 0}, 0},  {{-90, 0}, 0},   {{0, 90}, 0},  {{0, -90}, 0},  {{90, 0}, 40},
        {{0, 90}, 40}, {{0, -90}, -70}, {{0, 90}, 90}, {{-90, 0}, 90},
    };
    LevelWorld w;
    ASSERT_TRUE(w.RunToHome());
    ASSERT_TRUE(w.Play(2, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE("drag (" + std::to_string(c.drag.x) + ", " + std::to_string(c.drag.y) + "), camera yaw " +
                     std::to_string(c.cameraYaw));
        // Level 1 and 2 keep the yaw the win burst's camera swing left; turn the camera so.
        w.Model()->RotateWrap->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        platform::Transform* camera = w.cameraObject->transform();
        camera->SetPosition({0.0f, 0.31f, 5.97f});
        camera->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        camera->RotateAround(glm::vec3(0.0f), {0.0f, 1.0f, 0.0f}, c.cameraYaw);

        Ball* front = w.FrontBall();
        glm::vec2 before = w.ScreenOf(front);
        glm::vec2 from(540.0f, 1700.0f);  // above the model: a drag works anywhere
        w.h.Drag(from, from + c.drag, 6);
        glm::vec2 moved = w.ScreenOf(front) - before;
        EXPECT_GT(glm::dot(moved, glm::normalize(c.drag)), 20.0f) << "moved by (" << moved.x << ", " << moved.y << ")";
        glm::vec2 across(-c.drag.y, c.drag.x);
        EXPECT_LT(std::abs(glm::dot(moved, glm::normalize(across))), 0.35f * glm::length(moved));
        EXPECT_TRUE(w.shots.empty()) << "a drag is not a tap";
    }
}

TEST(GameManagerInput, ADragTurnsOneDegreePerThreePixels) {
    LevelWorld w;
    ASSERT_TRUE(w.RunToHome());
    ASSERT_TRUE(w.Play(2, 0));
    platform::Transform* wrap = w.Model()->RotateWrap->transform();
    wrap->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Six steps of 20 px: 40 degrees about the vertical.
    w.h.Drag({300.0f, 1700.0f}, {420.0f, 1700.0f}, 6);
    EXPECT_NEAR(glm::degrees(glm::angle(wrap->Rotation())), 40.0f, 0.01f);
    // Steps whose squared length is 3 pixels² or less do not turn it.
    glm::quat before = wrap->Rotation();
    w.h.Drag({300.0f, 1700.0f}, {301.0f, 1701.0f}, 1);
    EXPECT_EQ(wrap->Rotation(), before);
}

// A tap aims along the camera's ray: on an animal stage at the ball's own collider, on a shape
// stage at the shape's collider and the ball nearest the hit. A tap beside the model spends nothing.
TEST(GameManagerInput, ATapShootsTheBallUnderThePointerOnShapesAndAnimals) {
    struct Case {
        const char* name;
        int stageType;
        ModelType type;
    };
    const Case cases[] = {
        {"shape", int(StageType::NormalStage), ModelType::Mesh_Sphere},
        {"animal", int(StageType::AnimalSatge), ModelType::Animal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        ASSERT_TRUE(w.RunToHome());
        ASSERT_TRUE(w.Play(2, 0, c.stageType, c.type));
        ASSERT_GT(w.Model()->modelAllBallNum, 0);
        w.h.Tap(30.0f, 1890.0f);  // the top corner: water and sky only
        EXPECT_TRUE(w.shots.empty());
        EXPECT_EQ(w.manager->PlayerBallNum(), ApplicationModel::StartBallNum);

        Ball* front = w.FrontBall();
        w.TapBall(front);
        ASSERT_EQ(w.shots.size(), 1u);
        if (c.stageType == int(StageType::AnimalSatge)) {
            EXPECT_EQ(w.shots[0].target, front);
        } else {
            // The collider sits just outside the ball centres: the nearest ball is the one under
            // the pointer or its neighbour.
            glm::vec3 d = w.shots[0].target->transform()->Position() - front->transform()->Position();
            EXPECT_LT(glm::length(d), 0.11f);
        }
    }
}

// The first level of stage 1 has one colour: its first shot wins it, and the level-finish card
// follows the win burst.
TEST(GameManagerOutcome, TheFirstLevelIsWonByItsFirstShot) {
    LevelWorld w;
    ASSERT_TRUE(w.RunToHome());
    w.manager->WaitToTap = true;
    w.TapBall(w.FrontBall());
    w.h.RunSeconds(0.25);
    w.TapBall(w.FrontBall());
    ASSERT_EQ(w.shots.size(), 1u);
    ASSERT_TRUE(w.h.RunUntil([&w] { return w.Page() == MenuPages::LevelFinish; }, 600));
    EXPECT_EQ(w.manager->ProgressPercent(), 100.0f);
    EXPECT_EQ(ApplicationModel::CurrentLevel, 1);
    EXPECT_EQ(w.manager->PlayerBallNum(), 9) << "the shots left carry on to the next level";
    EXPECT_EQ(w.h.Sound().Count("success"), 1);
    EXPECT_EQ(w.h.Analytics().Count("game_start"), 1);
}

// A shot of the patch's own colour still costs a shot and plays the wave, faster; the patch and
// the rest keep their colours.
TEST(GameManagerShot, AShotOfThePatchsOwnColourCostsAShotAndPlaysFaster) {
    struct Case {
        const char* name;
        int shotColor;
        int patchAfter;
    };
    const Case cases[] = {{"another colour", 3, 3}, {"the patch's own colour", 1, 1}};
    double waveSeconds[2] = {0.0, 0.0};
    for (size_t i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        LevelWorld w;
        ASSERT_TRUE(w.RunToHome());
        ASSERT_TRUE(w.Play(2, 0));
        // The left half of the sphere is one patch of colour 1, the right half colour 2.
        Ball* target = nullptr;
        for (Ball* ball : w.Model()->allBallLst) {
            bool left = w.ScreenOf(ball).x < 540.0f;
            ball->SetColor(left ? 1 : 2);
            if (left && w.ScreenOf(ball).x < 400.0f &&
                (!target || ball->transform()->Position().z > target->transform()->Position().z))
                target = ball;
        }
        ASSERT_NE(target, nullptr);
        w.manager->SetCurrentColorId(c.shotColor);
        w.TapBall(target);
        ASSERT_EQ(w.shots.size(), 1u);
        EXPECT_EQ(w.manager->PlayerBallNum(), 9);
        ASSERT_TRUE(w.h.RunUntil([&w] { return w.manager->IsColoring; }, 600));
        double start = platform::Time::time();
        ASSERT_TRUE(w.h.RunUntil([&w] { return !w.Model()->IsWaveRunning(); }, 600));
        waveSeconds[i] = platform::Time::time() - start;
        ASSERT_TRUE(w.RunUntilReady());
        EXPECT_FALSE(w.manager->IsComplete);
        for (Ball* ball : w.Model()->allBallLst)
            ASSERT_EQ(ball->ColorId(), w.ScreenOf(ball).x < 540.0f ? c.patchAfter : 2);
    }
    EXPECT_LT(waveSeconds[1], waveSeconds[0]);
}

// Shots dealt with two colours in play never come three of a colour in a row.
TEST(GameManagerQueue, NeverDealsThreeOfAColourInARowWhenAnotherExists) {
    LevelWorld w;
    ball_test::LogCapture log;
    ASSERT_TRUE(w.RunToHome());
    // The driver switches the game's progress lines off, as a release shows none; on here to
    // read the redraws.
    EXPECT_FALSE(platform::DebugLinesEnabled());
    platform::SetDebugLinesEnabled(true);
    ASSERT_TRUE(w.Play(2, 0));  // colours 1 and 2
    std::vector<int> start;
    for (Ball* ball : w.Model()->allBallLst) start.push_back(ball->ColorId());
    w.manager->SetPlayerBallNum(61);
    std::vector<int> dealt;
    for (int i = 0; i < 60; ++i) {
        w.TapBall(w.FrontBall());
        ASSERT_EQ(w.shots.size(), size_t(i + 1));
        dealt.push_back(w.shots.back().colorId);
        // Once the patch has taken the shot, back to the start colours before the recount, so
        // the level is never won and the queue keeps dealing.
        w.h.RunSeconds(0.55);
        ASSERT_TRUE(w.manager->IsColoring);
        for (size_t b = 0; b < start.size(); ++b) w.Model()->allBallLst[b]->SetColor(start[b]);
        ASSERT_TRUE(w.RunUntilReady());
        ASSERT_FALSE(w.manager->IsComplete);
    }
    dealt.push_back(w.manager->CurrentColorId());
    dealt.push_back(w.manager->NextColorId());
    for (size_t i = 2; i < dealt.size(); ++i)
        EXPECT_FALSE(dealt[i] == dealt[i - 1] && dealt[i] == dealt[i - 2])
            << "three of " << dealt[i] << " ending at " << i;
    EXPECT_NE(std::count(dealt.begin(), dealt.end(), 1), 0);
    EXPECT_NE(std::count(dealt.begin(), dealt.end(), 2), 0);
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& l) { return l == "cnt: 0"; }))
        << "a redraw is logged with its retry number";
}

// Levels 0 and 1 of a normal stage won with the last shot: the next level would start with no
// shots, so the shots have run out; a win with shots left, or of the stage's last level, is a win.
TEST(GameManagerOutcome, AWinWithTheLastShotOnLevelZeroOrOneRunsOutOfShots) {
    struct Case {
        const char* name;
        int level;
        int shots;
        bool videoReady;
        bool revived;
        MenuPages page;
    };
    const Case cases[] = {
        {"level 0, last shot, video ready", 0, 1, true, false, MenuPages::ReveivePage},
        {"level 1, last shot, video ready", 1, 1, true, false, MenuPages::ReveivePage},
        {"level 0, last shot, no video", 0, 1, false, false, MenuPages::FailPage},
        {"level 1, last shot, revived already", 1, 1, true, true, MenuPages::FailPage},
        {"level 1, a shot left", 1, 2, true, false, MenuPages::LevelFinish},
        {"level 2, last shot", 2, 1, true, false, MenuPages::WinPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        ASSERT_TRUE(w.RunToHome());
        ASSERT_TRUE(w.Play(2, c.level));
        w.video->SetReady(c.videoReady);
        w.manager->IsRevived = c.revived;
        w.manager->SetPlayerBallNum(c.shots);
        // One colour everywhere and the same in hand: the shot wins the level.
        for (Ball* ball : w.Model()->allBallLst) ball->SetColor(1);
        w.manager->SetCurrentColorId(1);
        int deadBefore = w.manager->DeadCount;
        w.TapBall(w.FrontBall());
        ASSERT_TRUE(w.h.RunUntil([&w, &c] { return w.Page() == c.page; }, 600))
            << "on " << menus::MenuPageName(w.Page());
        EXPECT_TRUE(w.manager->IsComplete);
        EXPECT_EQ(w.manager->ProgressPercent(), 100.0f);
        EXPECT_TRUE(w.manager->IsBlockedTouch);
        if (c.page == MenuPages::FailPage) {
            EXPECT_EQ(w.manager->DeadCount, deadBefore + 1);
            EXPECT_EQ(ApplicationModel::CurrentLevel, 0) << "a lost level restarts its stage";
        }
        if (c.page == MenuPages::LevelFinish) {
            EXPECT_EQ(ApplicationModel::CurrentLevel, c.level + 1);
        }
    }
}

// After the winning recount the model bursts, then (a stage's last level) plays its end action:
// taps are dropped all along; the burst may still be turned, the end action not.
TEST(GameManagerOutcome, TheWinBurstAndTheEndActionDropTaps) {
    LevelWorld w;
    ASSERT_TRUE(w.RunToHome());
    ASSERT_TRUE(w.Play(2, 2));
    for (Ball* ball : w.Model()->allBallLst) ball->SetColor(1);
    w.manager->SetCurrentColorId(1);
    Ball* front = w.FrontBall();
    glm::vec2 at = w.ScreenOf(front);
    w.TapBall(front);
    ASSERT_TRUE(w.h.RunUntil([&w] { return w.manager->IsModelAction; }, 600));
    EXPECT_TRUE(w.manager->IsComplete);
    EXPECT_TRUE(w.manager->IsColoring) << "the burst blocks shooting";
    EXPECT_FALSE(w.manager->IsBlockedTouch) << "and leaves turning";
    glm::quat before = w.Model()->RotateWrap->transform()->Rotation();
    w.h.Tap(at.x, at.y);
    w.h.Drag({300.0f, 1700.0f}, {420.0f, 1700.0f}, 6);
    EXPECT_NE(w.Model()->RotateWrap->transform()->Rotation(), before);

    ASSERT_TRUE(w.h.RunUntil([&w] { return w.manager->IsBlockedTouch; }, 600));
    EXPECT_TRUE(w.manager->IsModelAction) << "the end action follows the burst";
    EXPECT_FALSE(w.manager->IsColoring);
    before = w.Model()->RotateWrap->transform()->Rotation();
    w.h.Tap(at.x, at.y);
    w.h.Drag({300.0f, 1700.0f}, {420.0f, 1700.0f}, 6);
    EXPECT_EQ(w.Model()->RotateWrap->transform()->Rotation(), before);
    ASSERT_TRUE(w.h.RunUntil([&w] { return w.Page() == MenuPages::WinPage; }, 600));
    EXPECT_FALSE(w.manager->IsModelAction);
    EXPECT_EQ(w.shots.size(), 1u);
    EXPECT_EQ(w.manager->PlayerBallNum(), 9);
}

TEST(GameManagerOutcome, AReviveGivesItsShotsAndANewQueueOnTheSameModel) {
    LevelWorld w;
    ASSERT_TRUE(w.RunToHome());
    ASSERT_TRUE(w.Play(2, 0));
    w.video->SetReady(true);
    w.manager->SetPlayerBallNum(1);
    w.TapBall(w.FrontBall());
    ASSERT_TRUE(w.h.RunUntil([&w] { return w.Page() == MenuPages::ReveivePage; }, 600));
    std::vector<int> colours;
    for (Ball* ball : w.Model()->allBallLst) colours.push_back(ball->ColorId());
    float progress = w.manager->ProgressPercent();

    w.manager->GameContinue();
    EXPECT_EQ(w.ui->Count("ReviveAddBallPopUpShow 5"), 1) << "the extra shots are announced";
    EXPECT_TRUE(w.manager->IsRevived);
    EXPECT_EQ(w.manager->PlayerBallNum(), 5);
    EXPECT_EQ(w.Page(), MenuPages::InGamePage);
    EXPECT_EQ(w.manager->colorIdRecord, (std::array<int, 2>{w.manager->CurrentColorId(), w.manager->NextColorId()}));
    EXPECT_EQ(w.manager->ProgressPercent(), progress);
    std::vector<int> after;
    for (Ball* ball : w.Model()->allBallLst) after.push_back(ball->ColorId());
    EXPECT_EQ(after, colours);
    w.TapBall(w.FrontBall());
    EXPECT_EQ(w.shots.size(), 1u) << "taps wait 0.2 s after the revive";
    w.h.RunSeconds(0.25);
    w.TapBall(w.FrontBall());
    EXPECT_EQ(w.shots.size(), 2u);
}

// The same taps with the same seed deal the same shots and leave the same colours; another seed
// plays another game.
TEST(GameManagerQueue, ReplayingTheSameTapsWithTheSameSeedGivesTheSameGame) {
    struct Game {
        std::vector<int> dealt;
        std::vector<int> colours;
        bool operator==(const Game&) const = default;
    };
    auto play = [](uint32_t seed) {
        platform::HarnessOptions options;
        options.seed = seed;
        LevelWorld w(options);
        Game game;
        EXPECT_TRUE(w.RunToHome());
        EXPECT_TRUE(w.Play(3, 1));
        for (int i = 0; i < 6 && !w.manager->IsComplete; ++i) {
            w.TapBall(w.FrontBall());
            EXPECT_TRUE(w.RunUntilReady() || w.manager->IsComplete);
        }
        for (const level_test::Shot& shot : w.shots) game.dealt.push_back(shot.colorId);
        for (Ball* ball : w.Model()->allBallLst) game.colours.push_back(ball->ColorId());
        return game;
    };
    Game first = play(7);
    EXPECT_GE(first.dealt.size(), 2u);
    EXPECT_TRUE(play(7) == first);
    EXPECT_FALSE(play(8) == first);
}

TEST(GameManagerProgress, SetPercentNeverLowersTheProgressAndCompletesAbove99) {
    LevelWorld w;
    ASSERT_TRUE(w.RunToHome());
    std::vector<float> raised;
    EventManager::Instance().OnPercentChange.Subscribe([&raised](float p) { raised.push_back(p); });
    struct Step {
        float offered;
        bool accepted;
        float progress;
        bool complete;
    };
    const Step steps[] = {
        {40.0f, true, 40.0f, false},  {35.0f, false, 40.0f, false}, {40.0f, true, 40.0f, false},
        {45.0f, true, 45.0f, false},  {99.0f, true, 99.0f, false},  {99.5f, true, 100.0f, true},
        {99.7f, false, 100.0f, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.offered);
        EXPECT_EQ(w.manager->SetPercent(s.offered), s.accepted);
        EXPECT_EQ(w.manager->ProgressPercent(), s.progress);
        EXPECT_EQ(w.manager->IsComplete, s.complete);
    }
    EXPECT_EQ(raised, (std::vector<float>{40.0f, 40.0f, 45.0f, 99.0f, 99.5f, 100.0f}));
}

TEST(GameManagerOutcome, BackHomeAbandonsTheLevelAndReportsIt) {
    LevelWorld w;
    ASSERT_TRUE(w.RunToHome());
    ASSERT_TRUE(w.Play(2, 1));
    w.manager->BackHome();
    EXPECT_TRUE(w.manager->IsBlockedTouch);
    EXPECT_EQ(ApplicationModel::CurrentLevel, 0);
    EXPECT_EQ(w.h.Analytics().Count("game_finish"), 1);
    w.h.RunSeconds(1.6);
    for (Ball* ball : w.Model()->allBallLst) EXPECT_FALSE(ball->gameObject()->ActiveSelf());
}

TEST(GameManagerOutcome, ASkipLeavesTheStageAndPreparesTheNextLevelForHome) {
    LevelWorld w;
    ASSERT_TRUE(w.RunToHome());
    ASSERT_TRUE(w.Play(3, 1));
    w.manager->DeadCount = 2;
    w.manager->GameSkip();
    EXPECT_EQ(ApplicationModel::CurrentStage, 4);
    EXPECT_EQ(ApplicationModel::CurrentLevel, 0);
    EXPECT_EQ(w.manager->DeadCount, 0);
    EXPECT_EQ(w.manager->PlayerBallNum(), 10) << "a new stage's shots";
    ASSERT_TRUE(w.RunToHome());
}

}  // namespace
