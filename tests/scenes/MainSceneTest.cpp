// The game scene as the game builds it, booted headless through the start-up scene and played
// by screen taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>

#include "app/AutoPlayer.hpp"
#include "events/EventManager.hpp"
#include "level/AttactBallAnimation.hpp"
#include "hud/InGamePage.hpp"
#include "level/Ball.hpp"
#include "level/BallColor.hpp"
#include "level/BallPool.hpp"
#include "level/GameManager.hpp"
#include "level/GameModel.hpp"
#include "level/SkinController.hpp"
#include "menus/HomePage.hpp"
#include "menus/LoveItPopUp.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/kit/ZooLoading.hpp"
#include "menus/UIManager.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/frame/Time.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Water.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "progress/ApplicationModel.hpp"
#include "progress/StageType.hpp"
#include "scenes/InGameLayout.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/zoo/ZooScene.hpp"
#include "scenes/StartupScene.hpp"
#include "services/EventLogManager.hpp"
#include "services/LoadingRunning.hpp"
#include "services/QVSceneManager.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooPages.hpp"
#include "zoo/ZooUIManager.hpp"

namespace {

using namespace platform;

class MainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::RegisterMainScene();
        scenes::RegisterZooScenes();
        scenes::RegisterStartupScene();
        ASSERT_TRUE(h.Boot(scenes::kStartupSceneName));
    }

    UIManager* ui() const { return UIManager::Instance(); }
    GameManager* manager() const { return GameManager::Instance(); }
    bool onPage(MenuPages page) const {
        return ui() && ui()->currentPage && ui()->currentPageIndex == page && !ui()->currentPage->inAnimation;
    }
    bool runToPage(MenuPages page, double seconds = 20.0) {
        return h.RunUntil([this, page] { return onPage(page); }, int(seconds * 60.0));
    }
    Camera* camera() const { return manager()->gameCamera->GetComponent<Camera>(); }
    // Zoo 0 built with its animal rescued: the zoo opens on its collection page, whose back
    // button works (the first visit's lock is over).
    static void firstZooBuilt() {
        ApplicationModel::CurrentAnimalIndex = std::max(ApplicationModel::CurrentAnimalIndex, 1);
        ApplicationModel::CurrentZooIndex = std::max(ApplicationModel::CurrentZooIndex, 1);
        ApplicationModel::GetZooLevelByIndex(0) = {1, 1};
    }
    // A trip to the zoo and back as a player makes it: in through the scene switcher as the zoo
    // buttons go, with the model's return set as they leave it (`orign` "home" or "win"); out by
    // the collection page's home button once the cover has opened. True when the game scene is
    // back; `inZoo` (may be empty) runs in the zoo before leaving.
    bool zooTrip(const char* orign, const std::function<void()>& inZoo = {}) {
        firstZooBuilt();
        ObjectRef<GameManager> before(manager());
        GameModel::Instance()->InitType = orign;
        QVSceneManager::Instance()->LoadZooSceneByZooIndex(0, orign);
        const bool open = h.RunUntil([] {
            ZooUIManager* zooUi = ZooUIManager::Instance();
            ZooManager* zoo = ZooManager::Instance();
            return zooUi && zoo && !zoo->IsZooLoadHiding && zooUi->currentPage &&
                   zooUi->currentPageIndex == ZooPages::CollectPage && !zooUi->currentPage->inAnimation;
        }, 300);
        if (!open) return false;
        if (inZoo) inZoo();
        GameObject* home = GameObject::Find("ZooPagesCanvas/CollectPage/Container/Home");
        if (!home) return false;
        tapCentreOf(home);
        return h.RunUntil([&before] { return !before && GameManager::Instance(); }, 300);
    }
    void tapCentreOf(GameObject* element) {
        const glm::vec2 at = element->GetComponent<RectTransform>()->GetScreenRect().Center();
        h.Tap(at.x, at.y);
    }
    // The ball of the model nearest to the camera, and where it shows.
    Ball* frontBall() const {
        Ball* front = nullptr;
        float nearest = 0.0f;
        for (Ball* ball : GameModel::Instance()->allBallLst) {
            const float z = camera()->WorldToScreenPoint(ball->transform()->Position()).z;
            if (!front || z < nearest) {
                front = ball;
                nearest = z;
            }
        }
        return front;
    }

    SceneHarness h;
};

TEST_F(MainSceneTest, TheFirstEntryLoadsBehindTheOverlayAndEndsOnTheHomePage) {
    ASSERT_TRUE(h.RunUntil([] { return SceneManager::GetActiveScene()->Name() == "MainScene"; }, 30));
    GameObject* overlay = GameObject::Find("LoadingCanvas/LoadingRunning");
    ASSERT_NE(overlay, nullptr);
    ObjectRef<GameObject> overlayRef(overlay);
    EXPECT_TRUE(overlay->ActiveInHierarchy()) << "the overlay covers the first loading from its first frame";

    ASSERT_TRUE(runToPage(MenuPages::HomePage));
    ASSERT_TRUE(overlayRef);
    EXPECT_FALSE(overlayRef->ActiveInHierarchy());
    EXPECT_EQ(GameModel::Instance()->InitType, "home");
    // Three rotation holders, each warmed up with its share of the pool.
    ASSERT_NE(BallPool::Instance(), nullptr);
    ASSERT_EQ(BallPool::Instance()->PoolBalls.size(), 3u);
    for (const auto& holder : BallPool::Instance()->PoolBalls)
        EXPECT_GE(holder.size(), size_t(level::BallPoolAmount(3)));
    // The model is in view in front of the camera, above the water.
    EXPECT_FALSE(GameModel::Instance()->allBallLst.empty());
    for (Ball* ball : {GameModel::Instance()->allBallLst.front(), frontBall()}) {
        const glm::vec3 at = camera()->WorldToScreenPoint(ball->transform()->Position());
        EXPECT_GT(at.z, 0.0f);
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, 1080.0f);
        EXPECT_GT(at.y, 0.0f);
        EXPECT_LT(at.y, 1920.0f);
        EXPECT_GT(ball->transform()->Position().y, scenes::kWaterHeight);
    }
    ASSERT_EQ(Water::All().size(), 1u);
    EXPECT_FLOAT_EQ(Water::All().front()->transform()->Position().y, scenes::kWaterHeight);
}

TEST_F(MainSceneTest, TheGameCameraLeavesTheInterfaceBallsToTheirOwnCamera) {
    ASSERT_TRUE(runToPage(MenuPages::HomePage));
    EXPECT_EQ(Camera::main(), camera());
    EXPECT_EQ(camera()->cullingMask & (1 << scenes::InterfaceBallLayer()), 0);
    EXPECT_NE(camera()->cullingMask & (1 << GameModel::Instance()->allBallLst.front()->gameObject()->Layer()), 0);
    // Right over the background, under every other canvas.
    EXPECT_TRUE(camera()->drawInInterface);
    EXPECT_EQ(camera()->interfaceOrder, scenes::kBackgroundCanvasOrder);
    int interfaceBallCameras = 0;
    for (Camera* other : Camera::AllCameras())
        if (other != camera() && other->cullingMask == (1 << scenes::InterfaceBallLayer())) {
            ++interfaceBallCameras;
            EXPECT_LT(other->interfaceOrder, scenes::kPagesCanvasOrder) << "the pages draw over the bar's balls";
        }
    EXPECT_EQ(interfaceBallCameras, 1);
}

TEST_F(MainSceneTest, PlayIsTappedAndTheFirstLevelIsWonByATapOnTheModel) {
    ASSERT_TRUE(runToPage(MenuPages::HomePage));
    auto* home = static_cast<HomePage*>(ui()->currentPage.get());
    h.RunSeconds(1.0);  // the page's buttons have come in
    tapCentreOf(home->playBtn->gameObject());
    ASSERT_TRUE(runToPage(MenuPages::InGamePage, 2.0));
    h.RunSeconds(0.3);  // taps shoot 0.2 s after the start

    const int shots = manager()->PlayerBallNum();
    const glm::vec3 at = camera()->WorldToScreenPoint(frontBall()->transform()->Position());
    h.Tap(at.x, at.y);
    h.RunFrames(2);
    EXPECT_EQ(manager()->PlayerBallNum(), shots - 1);
    // Stage 1's first level has one colour: the first shot wins it.
    EXPECT_TRUE(runToPage(MenuPages::LevelFinish, 10.0));
    EXPECT_EQ(ApplicationModel::CurrentLevel, 1);
}

// The ball in hand, the ball after it, the shot and the revive page's ball are the current skin's
// models: a skin won while the home page shows is worn by all four, each ball painted in its
// colour in the skin's look once the level starts.
TEST_F(MainSceneTest, TheBallsInHandWearTheCurrentSkin) {
    ASSERT_TRUE(runToPage(MenuPages::HomePage));
    constexpr int kPolka = 2;  // a skin with a pattern, so its look shows on the ball
    ApplicationModel::AddSkinOwned(kPolka);
    ApplicationModel::ChangeSkin(kPolka);
    h.RunFrames(2);
    auto* home = static_cast<HomePage*>(ui()->currentPage.get());
    h.RunSeconds(1.0);
    tapCentreOf(home->playBtn->gameObject());
    ASSERT_TRUE(runToPage(MenuPages::InGamePage, 2.0));

    struct Slot {
        const char* holder;  // from the scene's root, or from the revive page when that is hidden
        bool onRevivePage;
        int colorId;  // the colour it is painted in; 0: not painted yet
    };
    const Slot slots[] = {
        {"Canvas/InGamePage/Container/ColorBar/CurrentBall", false, manager()->CurrentColorId()},
        {"Canvas/InGamePage/Container/ColorBar/NextBall", false, manager()->NextColorId()},
        {"Container/TimeRing/Face/Ball", true, 0},
    };
    for (const Slot& slot : slots) {
        Transform* revivePage = ui()->GetPage(MenuPages::ReveivePage)->transform();
        GameObject* holder = GameObject::Find(slot.holder);
        if (slot.onRevivePage) {
            Transform* found = revivePage->Find(slot.holder);
            holder = found ? found->GetGameObject() : nullptr;
        }
        ASSERT_NE(holder, nullptr) << slot.holder;
        ASSERT_EQ(holder->transform()->ChildCount(), 1) << slot.holder << ": one model, no plain ball beside it";
        GameObject* skin = holder->transform()->GetChild(0)->GetGameObject();
        EXPECT_EQ(skin->Name(), "Skin_polka") << slot.holder;
        EXPECT_EQ(skin->Layer(), holder->Layer()) << slot.holder;
        auto* ball = skin->transform()->GetChild(0)->GetGameObject()->GetComponent<BallRenderer>();
        ASSERT_NE(ball, nullptr);
        ASSERT_TRUE(ball->material && ball->material->ballLook.has_value()) << slot.holder;
        if (slot.colorId) {
            EXPECT_EQ(ball->material->color, BallColor::Instance()->GetMaterialByColorId(slot.colorId)->color)
                << slot.holder;
        }
    }
    // The revive page's ball is drawn over the pages, under the loading cover.
    int pageBallCameras = 0;
    for (Camera* other : Camera::AllCameras())
        if (other->cullingMask == (1 << scenes::PageBallLayer())) {
            ++pageBallCameras;
            EXPECT_GE(other->interfaceOrder, scenes::kPagesCanvasOrder);
            EXPECT_LT(other->interfaceOrder, scenes::kLoadingCanvasOrder);
        }
    EXPECT_EQ(pageBallCameras, 1);

    // The shot flies the skin's model of slot 0, in the shot's colour.
    h.RunSeconds(0.3);
    const int shotColor = manager()->CurrentColorId();
    const glm::vec3 at = camera()->WorldToScreenPoint(frontBall()->transform()->Position());
    h.Tap(at.x, at.y);
    h.RunFrames(3);
    auto* shot = manager()->attactBallAnimation->GetComponent<AttactBallAnimation>();
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(shot->thisSkin.get(), nullptr);
    EXPECT_EQ(shot->thisSkin->Name(), "Skin_polka");
    EXPECT_TRUE(shot->thisSkin->ActiveInHierarchy());
    auto* shotBall = shot->thisSkin->transform()->GetChild(0)->GetGameObject()->GetComponent<BallRenderer>();
    EXPECT_EQ(shotBall->material->color, BallColor::Instance()->GetMaterialByColorId(shotColor)->color);

    // A skin won after the shot has burst rebuilds its ball hidden, not standing where it burst.
    h.RunSeconds(1.0);
    constexpr int kPearl = 5;
    ApplicationModel::AddSkinOwned(kPearl);
    ApplicationModel::ChangeSkin(kPearl);
    h.RunFrames(1);
    GameObject* rebuilt = SkinController::Instance()->GetSkinByLstIndex(0);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->Name(), "Skin_pearl");
    EXPECT_FALSE(rebuilt->ActiveSelf());
}

TEST_F(MainSceneTest, EachStageKindShowsItsOwnBackground) {
    ASSERT_TRUE(runToPage(MenuPages::HomePage));
    ASSERT_EQ(ui()->gameBgSpriteLst.size(), 3u);
    std::set<const void*> pictures;
    const struct {
        StageType type;
        size_t picture;
    } stages[] = {{StageType::NormalStage, 0}, {StageType::BossStage, 1}, {StageType::AnimalSatge, 2}};
    for (const auto& stage : stages) {
        ApplicationModel::CurrentStageType = int(stage.type);
        ui()->RefreshGameBg();
        ASSERT_TRUE(ui()->gameBg);
        EXPECT_EQ(ui()->gameBg->sprite, ui()->gameBgSpriteLst[stage.picture]) << int(stage.type);
        pictures.insert(ui()->gameBg->sprite.get());
    }
    EXPECT_EQ(pictures.size(), 3u);
}

TEST_F(MainSceneTest, BackFromTheZooTheModelIsKeptAndNoLoadingShows) {
    ASSERT_TRUE(runToPage(MenuPages::HomePage));
    GameModel* model = GameModel::Instance();
    const size_t balls = model->allBallLst.size();
    ASSERT_TRUE(zooTrip("home", [model] {
        EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Scene0");
        EXPECT_FALSE(model->gameObject()->ActiveSelf()) << "the park shows without the level's model";
    }));
    EXPECT_EQ(GameModel::Instance(), model) << "the model survives the scene change";
    EXPECT_EQ(model->allBallLst.size(), balls);
    ASSERT_TRUE(runToPage(MenuPages::HomePage, 5.0));
    EXPECT_TRUE(model->gameObject()->ActiveInHierarchy()) << "the model left behind shows again";
    GameObject* overlay = GameObject::Find("LoadingCanvas/LoadingRunning");
    EXPECT_TRUE(!overlay || !overlay->ActiveInHierarchy());
}

// The question after an animal win comes as the game scene returns from the zoo: once per win,
// and never once the rating has been shown.
TEST_F(MainSceneTest, LoveItShowsOnceOnTheReturnFromTheZooAfterAnAnimalWin) {
    ASSERT_TRUE(runToPage(MenuPages::HomePage));
    auto tripToTheZoo = [this] {
        EXPECT_TRUE(zooTrip("win"));
        EXPECT_TRUE(runToPage(MenuPages::HomePage, 10.0));
    };
    auto loveItOpen = [this] { return ui()->lovePopUp && ui()->lovePopUp->IsOpen(); };

    ApplicationModel::CouldShowRate = true;  // as the win page sets it on an animal win
    tripToTheZoo();
    EXPECT_TRUE(loveItOpen());
    EXPECT_FALSE(ApplicationModel::CouldShowRate);
    ui()->lovePopUp->OnBackButtonClick();

    tripToTheZoo();
    EXPECT_FALSE(loveItOpen()) << "no second question for the same win";

    ApplicationModel::CouldShowRate = true;
    ApplicationModel::IsLoveIt = 1;  // the rating was shown once
    tripToTheZoo();
    EXPECT_FALSE(loveItOpen());
}

// While the store does not keep the progress, every home page says so, the one the game scene
// builds again after a zoo trip too.
TEST_F(MainSceneTest, TheNotSavedLineStaysThroughAZooTrip) {
    h.Store().SetKeeping(StoreKeeping::Foreign);
    ASSERT_TRUE(runToPage(MenuPages::HomePage));
    auto lineShows = [this] {
        auto* home = static_cast<HomePage*>(ui()->GetPage(MenuPages::HomePage));
        return home->notKept && home->notKept->ActiveInHierarchy();
    };
    EXPECT_TRUE(lineShows());
    ASSERT_TRUE(zooTrip("win"));
    ASSERT_TRUE(runToPage(MenuPages::HomePage, 10.0));
    h.RunSeconds(1.0);
    EXPECT_TRUE(lineShows());
}

// The zoo button shuts the zoo cover over the screen first; with no zoo scene to go to (an area
// the game does not have), the game scene comes back behind a shut cover, which then opens on the
// home page: the player is never left looking at a closed screen.
TEST_F(MainSceneTest, AZooTripWithNoZooToGoToOpensTheCoverAgainOnTheHomePage) {
    h.Store().SetInt("CurrentAnimalIndex", 1);  // one animal rescued: the zoo button is open
    ASSERT_TRUE(runToPage(MenuPages::HomePage));
    // Its first enclosure counted in a third area, which no scene builds.
    QVSceneManager::Instance()->ZooSceneCountLst = {0, 0, 6};
    h.RunSeconds(1.0);
    ObjectRef<UIManager> before(ui());
    ZooLoading* cover = ui()->zooLoading.get();
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->gameObject()->ActiveSelf());
    GameObject* zoo = GameObject::Find("PagesCanvas/HomePage/Container/ZooGroup/Zoo");
    ASSERT_NE(zoo, nullptr);
    const float tappedAt = Time::time();
    tapCentreOf(zoo);
    h.RunFrames(2);
    EXPECT_TRUE(cover->gameObject()->ActiveSelf());
    ASSERT_TRUE(h.RunUntil([&before] { return !before && UIManager::Instance(); }, 120));
    EXPECT_GE(Time::time() - tappedAt, 0.68f) << "the scene changes only once the cover has shut";
    ZooLoading* next = UIManager::Instance()->zooLoading.get();
    ASSERT_NE(next, nullptr);
    h.RunFrames(1);  // the scene's first frame, before it is drawn
    EXPECT_TRUE(next->gameObject()->ActiveSelf()) << "the game scene comes back covered";
    // What is under the cover takes no tap: play does not start behind it.
    GameObject* play = GameObject::Find("PagesCanvas/HomePage/Container/Play");
    ASSERT_NE(play, nullptr);
    h.RunFrames(3);
    tapCentreOf(play);
    ASSERT_TRUE(h.RunUntil([next] { return !next->gameObject()->ActiveSelf(); }, 60));
    EXPECT_TRUE(runToPage(MenuPages::HomePage, 5.0));
    h.RunSeconds(1.0);
    EXPECT_EQ(ui()->currentPageIndex, MenuPages::HomePage);
}

// The bot's run ends only once the coins it was paid have all landed.
TEST_F(MainSceneTest, TheBotIsDoneOnlyWhenNoCoinsAreFlying) {
    ASSERT_TRUE(runToPage(MenuPages::HomePage));
    app::AutoPlayer::Settings settings;
    settings.levels = 0;
    app::AutoPlayer bot(settings);
    EXPECT_TRUE(bot.Done());
    const int coins = ApplicationModel::CurrentCoin;
    ui()->FlyCoin(120, nullptr);
    EXPECT_TRUE(app::AutoPlayer::CoinFlightUnderWay());
    EXPECT_FALSE(bot.Done());
    int frames = 0;
    for (; frames < 600 && !bot.Done(); ++frames) {
        const app::AutoPlayer::Pointer pointer = bot.NextPointer();
        EXPECT_FALSE(pointer.down) << "a bot with its levels played taps nothing more";
        h.Backend().SetPointer(pointer.down, pointer.position);
        h.Backend().Step();
        bot.AfterFrame();
    }
    EXPECT_TRUE(bot.Finished());
    EXPECT_GT(frames, 60);
    EXPECT_EQ(ApplicationModel::CurrentCoin, coins + 120);
}

// Nor while the zoo cover is over the screen; a cover that never opens again does not hold the
// run for ever: the bot gives up after its time limit, saying what it waited for.
TEST_F(MainSceneTest, TheBotWaitsForTheZooCoverButNotForEver) {
    ASSERT_TRUE(runToPage(MenuPages::HomePage));
    app::AutoPlayer::Settings settings;
    settings.levels = 0;
    app::AutoPlayer bot(settings);
    ui()->ZooLoadingShow(nullptr);
    EXPECT_TRUE(app::AutoPlayer::ZooCoverShowing());
    EXPECT_FALSE(bot.Done());
    int frames = 0;
    for (; frames < int((app::AutoPlayer::kLevelTimeLimit + 10.0) * 60.0) && !bot.Done(); ++frames) {
        const app::AutoPlayer::Pointer pointer = bot.NextPointer();
        h.Backend().SetPointer(pointer.down, pointer.position);
        h.Backend().Step();
        bot.AfterFrame();
    }
    EXPECT_GE(frames, int(app::AutoPlayer::kLevelTimeLimit * 60.0) - 1);
    ASSERT_TRUE(bot.Failed());
    EXPECT_NE(bot.Failure().find("the zoo cover was still shut 240 simulated seconds after the last level"),
              std::string::npos)
        << bot.Failure();
}

// What each input flag of the level driver stops, on the game scene in play: IsBlockedTouch
// turning and shooting, IsColoring shooting only, IsModelAction neither; the in-level settings
// button takes no tap while any of the three is set. A returning player at stage 2, whose first
// shot does not end the level; the settings button is tried last, since a tap it takes opens
// its popup over the model.
struct FlagCase {
    const char* name;
    bool GameManager::*flag;  // null: none set
    bool turns;
    bool shoots;
    bool settingsOpens;
};

void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class MainSceneFlagTest : public MainSceneTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(MainSceneFlagTest, EachFlagStopsOnlyItsOwnPart) {
    const FlagCase& c = GetParam();
    h.Store().SetInt("CurrentStage", 2);  // read by the first loading, frames from now
    ASSERT_TRUE(runToPage(MenuPages::HomePage));
    ASSERT_EQ(ApplicationModel::CurrentStage, 2);
    auto* home = static_cast<HomePage*>(ui()->currentPage.get());
    h.RunSeconds(1.0);
    tapCentreOf(home->playBtn->gameObject());
    ASSERT_TRUE(runToPage(MenuPages::InGamePage, 2.0));
    h.RunSeconds(0.3);
    ASSERT_FALSE(manager()->IsBlockedTouch || manager()->IsColoring || manager()->IsModelAction);
    auto setFlag = [&] {
        if (c.flag) manager()->*c.flag = true;
    };
    setFlag();

    Transform* wrap = GameModel::Instance()->RotateWrap->transform();
    const glm::quat turnBefore = wrap->Rotation();
    const glm::vec2 from(camera()->WorldToScreenPoint(frontBall()->transform()->Position()));
    h.Drag(from, from + glm::vec2(150.0f, 0.0f), 6);
    EXPECT_EQ(wrap->Rotation() != turnBefore, c.turns) << "turns";

    const int shotsBefore = manager()->PlayerBallNum();
    const glm::vec3 at = camera()->WorldToScreenPoint(frontBall()->transform()->Position());
    h.Tap(at.x, at.y);
    h.RunFrames(2);
    EXPECT_EQ(manager()->PlayerBallNum(), shotsBefore - (c.shoots ? 1 : 0)) << "shoots";
    if (c.shoots) {
        // The shot's own flags come and go; then the row's flag is set again.
        ASSERT_TRUE(h.RunUntil([this] { return !manager()->IsBlockedTouch && !manager()->IsColoring; }, 600));
        ASSERT_EQ(ui()->currentPageIndex, MenuPages::InGamePage);
        setFlag();
    }

    GameObject* settings = GameObject::Find("Canvas/InGamePage/Container/SettingButton");
    ASSERT_NE(settings, nullptr);
    tapCentreOf(settings);
    h.RunFrames(2);
    EXPECT_EQ(h.Analytics().Count("game_setting_click"), c.settingsOpens ? 1 : 0) << "the settings button";
}

INSTANTIATE_TEST_SUITE_P(Flags, MainSceneFlagTest,
                         ::testing::Values(FlagCase{"None", nullptr, true, true, true},
                                           FlagCase{"IsBlockedTouch", &GameManager::IsBlockedTouch, false, false,
                                                    false},
                                           FlagCase{"IsColoring", &GameManager::IsColoring, true, false, false},
                                           FlagCase{"IsModelAction", &GameManager::IsModelAction, true, true, false}),
                         [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

// With nothing to play, the bot gives up after its time limit and says where it stood.
TEST(AutoPlayerTest, GivesUpSayingWhereWhenNoLevelEnds) {
    SceneHarness h;
    SceneManager::RegisterScene("Empty", [](Scene&) {});
    ASSERT_TRUE(h.Boot("Empty"));
    app::AutoPlayer::Settings settings;
    settings.levels = 1;
    app::AutoPlayer bot(settings);
    const int limit = int((app::AutoPlayer::kLevelTimeLimit + 10.0) * 60.0);
    int frame = 0;
    for (; frame < limit && !bot.Done(); ++frame) {
        app::AutoPlayer::Pointer pointer = bot.NextPointer();
        h.Backend().SetPointer(pointer.down, pointer.position);
        h.Backend().Step();
        bot.AfterFrame();
    }
    ASSERT_TRUE(bot.Failed());
    EXPECT_FALSE(bot.Finished());
    EXPECT_GE(frame, int(app::AutoPlayer::kLevelTimeLimit * 60.0) - 1) << "it waited out the whole limit";
    EXPECT_NE(bot.Failure().find("no level ended within 240 simulated seconds"), std::string::npos) << bot.Failure();
    EXPECT_NE(bot.Failure().find("page none"), std::string::npos) << bot.Failure();
    EXPECT_NE(bot.Summary().find("0 levels"), std::string::npos);
}

// The end-of-run check sets the coin events the analytics received against the balance seen
// at the first page: a credit without its event, or an event without its credit, shows.
TEST_F(MainSceneTest, TheBotsCoinCheckFindsCoinsCreditedOrLoggedAlone) {
    ApplicationModel::AddCoin(500);  // before the first page: the starting balance, not a payout
    app::AutoPlayer::Settings settings;
    settings.levels = 1;
    app::AutoPlayer bot(settings);
    auto step = [&] {
        const app::AutoPlayer::Pointer pointer = bot.NextPointer();
        h.Backend().SetPointer(pointer.down, pointer.position);
        h.Backend().Step();
        bot.AfterFrame();
    };
    for (int frame = 0; frame < 20 * 60 && !onPage(MenuPages::HomePage); ++frame) step();
    ASSERT_TRUE(onPage(MenuPages::HomePage));
    const int start = ApplicationModel::CurrentCoin;
    EXPECT_NE(bot.CoinCheck().find("balance " + std::to_string(start) + " -> " + std::to_string(start) + " (0)"),
              std::string::npos)
        << bot.CoinCheck();

    EventLogManager& log = EventLogManager::Instance();
    struct Move {
        const char* what;
        int credited;     // coins added to the balance
        bool obtain;      // the event's kind
        int logged;       // its coin_num; 0: no event
        bool consistent;  // the check's verdict after this move
        const char* verdict;
    };
    const Move moves[] = {
        {"a payout with its event", 120, true, 120, true, "earned - spent = +120, consistent"},
        {"a purchase with its event", -100, false, 100, true, "earned - spent = +20, consistent"},
        {"a credit without its event", 30, true, 0, false,
         "earned - spent = +20, MISMATCH: the balance changed by +50, the events say +20"},
        {"its event, late", 0, true, 30, true, "earned - spent = +50, consistent"},
        {"an event without its credit", 0, true, 40, false,
         "earned - spent = +90, MISMATCH: the balance changed by +50, the events say +90"},
    };
    for (const Move& move : moves) {
        if (move.credited) ApplicationModel::AddCoin(move.credited);
        if (move.logged) log.LogGameCoinEvent(move.obtain, move.logged, move.obtain ? "basic" : "0_1", "");
        EXPECT_EQ(bot.CoinsConsistent(), move.consistent) << move.what << ": " << bot.CoinCheck();
        EXPECT_NE(bot.CoinCheck().find(move.verdict), std::string::npos) << move.what << ": " << bot.CoinCheck();
    }
    // A zoo level bought ("<zoo>_<level>") is counted under "zoo", whichever zoo and level.
    EXPECT_NE(bot.CoinCheck().find("analytics earned 190 (basic 190), spent 100 (zoo 100)"), std::string::npos)
        << bot.CoinCheck();
    // The events still reach the run's own sink.
    EXPECT_EQ(h.Analytics().Count("obtain_coin"), 3);
    EXPECT_EQ(h.Analytics().Count("cosume_coin"), 1);
}

}  // namespace

namespace {

// What the game holds alive, apart from the pool's balls (made once, and grown while a holder
// first takes a larger model, by design).
struct LiveSet {
    int objects = 0, behaviours = 0, pauseListeners = 0, sceneListeners = 0, templates = 0;
    size_t hubListeners = 0;
    bool operator==(const LiveSet&) const = default;
};

LiveSet liveSet() {
    const EngineCounts counts = Engine::Counts();
    int balls = 0;
    if (BallPool* pool = BallPool::Instance())
        for (const auto& list : pool->AllPooledObjectLst()) balls += int(list.size());
    return {counts.objects - balls, counts.behaviours - balls, counts.pauseListeners,
            counts.sceneListeners,  counts.templates,          EventManager::Instance().ListenerCount()};
}

std::ostream& operator<<(std::ostream& out, const LiveSet& s) {
    return out << s.objects << " objects, " << s.behaviours << " behaviours, " << s.pauseListeners << " pause and "
               << s.sceneListeners << " scene listeners, " << s.templates << " templates, " << s.hubListeners
               << " hub listeners";
}

}  // namespace

// Long play keeps nothing per level: the bot's levels 9 to 18 (wins, pages, an animal stage and
// its zoo trip) end with what the game held after level 9.
TEST_F(MainSceneTest, LevelAfterLevelTheGameHoldsTheSameObjectsAndListeners) {
    app::AutoPlayer::Settings settings;
    settings.levels = 18;
    app::AutoPlayer bot(settings);
    std::map<int, LiveSet> seen;
    for (int frame = 0; frame < 18 * int(app::AutoPlayer::kLevelTimeLimit * 60.0) && !bot.Done(); ++frame) {
        const int before = bot.Played();
        const app::AutoPlayer::Pointer pointer = bot.NextPointer();
        h.Backend().SetPointer(pointer.down, pointer.position);
        h.Backend().Step();
        bot.AfterFrame();
        if (bot.Played() != before && (bot.Played() == 9 || bot.Played() == 18)) seen[bot.Played()] = liveSet();
    }
    ASSERT_TRUE(bot.Finished()) << bot.Failure();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[18], seen[9]) << "after level 9: " << seen[9] << "\nafter level 18: " << seen[18];
}
