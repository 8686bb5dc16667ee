// The upgrade page on the real first zoo area, booted headless from a prepared store and played
// by taps on its buttons: the first build's lock, builds and upgrades paid in coins, the free and
// the video animal, the top levels, the stars that add up to the record's, and a kill during a
// build's star flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/facilities/AnalyticsValue.hpp"
#include "platform/headless/MemoryStore.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/StartupScene.hpp"
#include "scenes/zoo/ZooScene.hpp"
#include "services/KLOVADManager.hpp"
#include "services/QVSceneManager.hpp"
#include "tests/support/ScriptedVideoProvider.hpp"
#include "zoo/FlyStarAnimation.hpp"
#include "zoo/GetMoreMoneyPopUp.hpp"
#include "zoo/Zoo.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooPages.hpp"
#include "zoo/ZooUIManager.hpp"
#include "zoo/ZooUpPage.hpp"

namespace {

using namespace platform;
using M = ApplicationModel;

// What the store holds before the zoo opens.
struct Progress {
    int coins = 0;
    int animals = 6;       // CurrentAnimalIndex: the animals collected
    int zooIndex = 0;      // CurrentZooIndex
    int starLevel = 0;
    std::string levels = "{}";  // ZooLevelDic
};

class ZooUpPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The area scenes are put together by the zoo driver's builder; a build without it has
        // no page to play these scenarios on.
        h_ = std::make_unique<SceneHarness>();
        scenes::RegisterZooScenes();
        const bool built = SceneManager::HasScene(std::string(QVSceneManager::ZooScenePrefix) + "0");
        h_.reset();
        ASSERT_TRUE(built) << "the zoo scenes are not registered";
    }
    void TearDown() override { KLOVADManager::Instance().ResetForTests(); }

    // A fresh world on `progress` (or on the store kept from the last run), the zoo's first area
    // open on its collection page.
    void start(const Progress& progress, bool keepStore = false) {
        if (!keepStore) {
            store_ = std::shared_ptr<KeyValueStore>(CreateMemoryStore());
            store_->SetInt("CurrentCoin", progress.coins);
            store_->SetInt("CurrentAnimalIndex", progress.animals);
            store_->SetInt("CurrentZooIndex", progress.zooIndex);
            store_->SetInt("CurrentStarLevel", progress.starLevel);
            store_->SetString("ZooLevelDic", progress.levels);
        }
        h_.reset();
        HarnessOptions options;
        options.store = store_;
        h_ = std::make_unique<SceneHarness>(options);
        scenes::RegisterMainScene();
        scenes::RegisterZooScenes();
        scenes::RegisterStartupScene();
        auto video = std::make_unique<ScriptedVideoProvider>();
        video_ = video.get();
        video_->SetReady(true);
        video_->SetAutoResult(true);
        KLOVADManager::Instance().SetProvider(std::move(video));
        M::Init();
        ASSERT_TRUE(h_->Boot(std::string(QVSceneManager::ZooScenePrefix) + "0"));
        ASSERT_TRUE(h_->RunUntil([] { return settledOn(ZooPages::CollectPage); }, 300));
    }
    static bool settledOn(ZooPages page) {
        ZooManager* zoo = ZooManager::Instance();
        ZooUIManager* ui = ZooUIManager::Instance();
        return zoo && ui && !zoo->IsZooLoadHiding && ui->currentPage && ui->currentPageIndex == page &&
               !ui->currentPage->inAnimation;
    }
    static ZooManager* manager() { return ZooManager::Instance(); }
    static ZooUpPage* page() {
        return static_cast<ZooUpPage*>(ZooUIManager::Instance()->zopages[size_t(ZooPages::ZooUpPage)].get());
    }
    // The camera goes to `zooIndex`'s enclosure and the page slides in.
    void open(int zooIndex) {
        manager()->CurrentZoo = manager()->GetZooByIndex(zooIndex);
        manager()->ZooApproach();
        ASSERT_TRUE(h_->RunUntil([] { return settledOn(ZooPages::ZooUpPage); }, 120));
        h_->RunSeconds(0.5);
        ASSERT_TRUE(page()->bgBtn->ActiveSelf()) << "the panel is in";
    }
    void tap(Button* button) {
        ASSERT_NE(button, nullptr);
        const glm::vec2 at = button->gameObject()->GetComponent<RectTransform>()->GetScreenRect().Center();
        h_->Tap(at.x, at.y);
    }
    void tapZoo() { tap(page()->zooUpBtnTrans.get()); }
    void tapAnimal() { tap(page()->animalUpBtnTrans.get()); }
    Button* backButton() const {
        Transform* back = page()->selectUp->transform()->Find("Back");
        return back ? back->GetGameObject()->GetComponent<Button>() : nullptr;
    }
    // Waits out an upgrade's star flight.
    void landStars() {
        ASSERT_TRUE(h_->RunUntil([] { return !page()->isLevelUping; }, 240));
    }
    // The levels the store holds for `zooIndex` ({-1, -1} when none).
    std::array<int, 2> storedLevels(int zooIndex) const {
        const nlohmann::json levels = nlohmann::json::parse(store_->GetString("ZooLevelDic", "{}"), nullptr, false);
        const std::string key = std::to_string(zooIndex);
        if (!levels.is_object() || !levels.contains(key)) return {-1, -1};
        return {levels[key][0].get<int>(), levels[key][1].get<int>()};
    }
    static Zoo* zoo(int zooIndex) { return manager()->GetZooByIndex(zooIndex); }
    static std::shared_ptr<Sprite> pictureOf(Button* button) {
        return button->gameObject()->GetComponent<Image>()->sprite;
    }
    // Whether `button` breathes: its scale is tweened while it stands.
    static bool breathes(Button* button) { return IsTweening(button->gameObject()); }

    std::shared_ptr<KeyValueStore> store_;
    std::unique_ptr<SceneHarness> h_;
    ScriptedVideoProvider* video_ = nullptr;
};

// The game's first build: the hand points at the green zoo button, and the page keeps the player
// until the build is done; the stars land, the build marker goes, the next zoo is the one to build
// and the first animal comes free.
TEST_F(ZooUpPageTest, TheFirstBuildLocksThePageUntilItsStarsHaveLanded) {
    ASSERT_NO_FATAL_FAILURE(start({.coins = 150, .animals = 1}));  // exactly the first price
    ASSERT_NO_FATAL_FAILURE(open(0));
    ZooUpPage* p = page();
    EXPECT_TRUE(manager()->IsFirstIn);
    EXPECT_TRUE(p->isfirstIn);
    EXPECT_TRUE(p->xiaoShou->ActiveSelf());
    EXPECT_EQ(pictureOf(p->zooUpBtnTrans.get()), p->zooRightImage) << "a balance equal to the price pays it";
    EXPECT_TRUE(breathes(p->zooUpBtnTrans.get()));
    EXPECT_EQ(p->zooTitleText->text, "Build");
    EXPECT_EQ(p->zooLevelText->text, "New zoo");
    EXPECT_EQ(p->zooPriceText->text, "150");
    EXPECT_EQ(p->zooStarText->text, "+7");
    EXPECT_TRUE(p->animalNotYet->ActiveSelf());
    EXPECT_FALSE(p->animalUpBtnTrans->interactable) << "no animal before the build";
    EXPECT_EQ(p->AniamlNameText->text, "Monkey");
    EXPECT_NE(p->currentAnimalIcon->sprite, nullptr);

    tap(backButton());
    h_->RunSeconds(1.0);
    EXPECT_EQ(ZooUIManager::Instance()->currentPageIndex, ZooPages::ZooUpPage) << "the first build cannot be left";

    tapZoo();
    EXPECT_EQ(M::CurrentCoin, 0);
    EXPECT_EQ(store_->GetInt("CurrentCoin", -1), 0);
    EXPECT_EQ(storedLevels(0), (std::array<int, 2>{1, 0})) << "the level is stored at once";
    EXPECT_EQ(M::CurrentZooIndex, 0) << "the rest of the build waits for the stars";
    EXPECT_TRUE(p->isLevelUping);
    EXPECT_FALSE(p->zooUpBtnTrans->interactable);
    tap(backButton());
    tapZoo();
    EXPECT_EQ(M::CurrentCoin, 0);

    landStars();
    EXPECT_EQ(M::CurrentStar, 7);
    EXPECT_EQ(M::CurrentZooIndex, 1);
    EXPECT_EQ(store_->GetInt("CurrentZooIndex", -1), 1);
    EXPECT_EQ(M::GetZooLevelByIndex(0), (std::array<int, 2>{1, 1}));
    EXPECT_NEAR(M::CalGuajiTimeByIndex(0), 7200.0f, 2.0f) << "the idle timer started as the stars landed";
    EXPECT_FALSE(manager()->IsFirstIn);
    EXPECT_FALSE(p->isfirstIn);
    EXPECT_FALSE(p->xiaoShou->ActiveSelf());
    EXPECT_FALSE(zoo(0)->addGo->ActiveSelf()) << "the build marker goes";
    EXPECT_EQ(p->zooTitleText->text, "Upgrade");
    EXPECT_EQ(p->zooLevelText->text, "LV 1/5");
    EXPECT_EQ(pictureOf(p->zooUpBtnTrans.get()), p->zooGrayImage);
    EXPECT_FALSE(breathes(p->zooUpBtnTrans.get()));
    EXPECT_TRUE(p->animalFree->ActiveSelf());
    EXPECT_EQ(pictureOf(p->animalUpBtnTrans.get()), p->animalFreeImage);
    EXPECT_TRUE(p->animalUpBtnTrans->interactable);
    EXPECT_TRUE(breathes(p->animalUpBtnTrans.get())) << "the free animal breathes when the zoo button does not";
    EXPECT_EQ(p->animalLevelText->text, "LV 1/5");

    EXPECT_EQ(h_->Analytics().Count("zoo_upgrade_click"), 1);
    if (const auto* click = h_->Analytics().Last("zoo_upgrade_click")) {
        EXPECT_EQ(click->attributes.at("name"), AnalyticsValue("0"));
    }
    ASSERT_EQ(h_->Analytics().Count("cosume_coin"), 1);
    const auto* spend = h_->Analytics().Last("cosume_coin");
    EXPECT_EQ(spend->attributes.at("coin_num"), AnalyticsValue(150));
    EXPECT_EQ(spend->attributes.at("product_type"), AnalyticsValue("0_0")) << "the zoo and its level before the build";

    tap(backButton());
    EXPECT_TRUE(h_->RunUntil([] { return settledOn(ZooPages::CollectPage) && !manager()->IsUping; }, 120));
}

// The free first animal and the zoo button share the player's eye: only one breathes.
TEST_F(ZooUpPageTest, TheFreeAnimalBreathesOnlyWhenTheZooButtonDoesNot) {
    struct Case {
        int coins;
        bool zooBreathes;
    };
    for (const Case& c : {Case{180, true}, Case{179, false}}) {  // 180: zoo 0's price at level 1
        SCOPED_TRACE(c.coins);
        ASSERT_NO_FATAL_FAILURE(start({.coins = c.coins, .zooIndex = 1, .levels = R"({"0":[1,1]})"}));
        ASSERT_NO_FATAL_FAILURE(open(0));
        EXPECT_EQ(breathes(page()->zooUpBtnTrans.get()), c.zooBreathes);
        EXPECT_EQ(page()->isZooBtnBreathing, c.zooBreathes);
        EXPECT_EQ(pictureOf(page()->zooUpBtnTrans.get()), c.zooBreathes ? page()->zooRightImage : page()->zooGrayImage);
        EXPECT_TRUE(page()->animalFree->ActiveSelf());
        EXPECT_EQ(breathes(page()->animalUpBtnTrans.get()), !c.zooBreathes);
    }
}

// The tops: a zoo at its top level is never for sale whatever the balance (the level data's two
// "no price" values are below some balances), and an animal at level 5 is done.
TEST_F(ZooUpPageTest, TopLevelsShowTheirFinishAndTakeNoTaps) {
    ASSERT_NO_FATAL_FAILURE(start({.coins = 1000000000, .zooIndex = 1, .levels = R"({"0":[5,5]})"}));
    ASSERT_NO_FATAL_FAILURE(open(0));
    ZooUpPage* p = page();
    for (Button* button : {p->zooUpBtnTrans.get(), p->animalUpBtnTrans.get()}) {
        EXPECT_EQ(pictureOf(button), p->finishImage);
        EXPECT_FALSE(button->interactable);
        EXPECT_FALSE(breathes(button));
    }
    EXPECT_TRUE(p->zooFinish->ActiveSelf());
    EXPECT_FALSE(p->zooProgress->ActiveSelf());
    EXPECT_TRUE(p->animalFinish->ActiveSelf());
    EXPECT_FALSE(p->animalProgress->ActiveSelf());
    p->OnZooLevelUpClick();
    p->OnAnimalLevelUpClick();
    h_->RunSeconds(2.0);
    EXPECT_EQ(M::CurrentCoin, 1000000000);
    EXPECT_EQ(M::CurrentStar, 0);
    EXPECT_EQ(M::GetZooLevelByIndex(0), (std::array<int, 2>{5, 5}));
}

// Too few coins: the grey button still takes the tap and offers the way to more coins; nothing
// is spent.
TEST_F(ZooUpPageTest, ABuildTheBalanceDoesNotPayOpensTheMoreCoinsPopup) {
    ASSERT_NO_FATAL_FAILURE(start({.coins = 149, .animals = 1}));
    ASSERT_NO_FATAL_FAILURE(open(0));
    EXPECT_EQ(pictureOf(page()->zooUpBtnTrans.get()), page()->zooGrayImage);
    EXPECT_TRUE(page()->zooUpBtnTrans->interactable);
    tapZoo();
    h_->RunSeconds(0.5);
    GetMoreMoneyPopUp* popup = ZooUIManager::Instance()->getMoreMoneyPopUp.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->background->ActiveSelf());
    EXPECT_EQ(popup->currentZooUp.get(), page());
    EXPECT_EQ(M::CurrentCoin, 149);
    EXPECT_EQ(M::GetZooLevelByIndex(0)[0], 0);
    EXPECT_FALSE(page()->isLevelUping);
}

// Animal levels 2 to 4 take a watched video for the position "<zoo>_upgrade"; with none ready the
// button says so under itself, rising from 260 to 195 below it and fading after 1.8 s.
TEST_F(ZooUpPageTest, AVideoRaisesTheAnimalAndWithoutOneTheHintRises) {
    ASSERT_NO_FATAL_FAILURE(start({.coins = 0, .zooIndex = 1, .levels = R"({"0":[2,2]})"}));
    video_->SetReady(false);
    ASSERT_NO_FATAL_FAILURE(open(0));
    ZooUpPage* p = page();
    EXPECT_TRUE(p->videoNotReady);
    EXPECT_EQ(pictureOf(p->animalUpBtnTrans.get()), p->animalGrayImage);
    EXPECT_TRUE(p->animalUpBtnTrans->interactable);
    EXPECT_TRUE(p->animalVideoIcon->ActiveSelf());
    EXPECT_EQ(p->animalStarText->text, "+4");

    tapAnimal();
    GameObject* hint = p->animalHint->gameObject();
    const float buttonY = p->animalUpBtnTrans->transform()->localPosition.y;
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_NEAR(hint->transform()->localPosition.y, buttonY - 260.0f, 6.0f);
    h_->RunSeconds(0.7);
    EXPECT_NEAR(hint->transform()->localPosition.y, buttonY - 195.0f, 0.01f);
    h_->RunSeconds(1.0);
    EXPECT_TRUE(hint->ActiveSelf()) << "still showing 1.7 s on";
    h_->RunSeconds(0.8);
    EXPECT_FALSE(hint->ActiveSelf()) << "gone after 1.8 s and its fade";
    EXPECT_TRUE(video_->ShownPositions().empty());
    EXPECT_EQ(M::GetZooLevelByIndex(0)[1], 2);

    // A video now, closed early: nothing changes.
    video_->SetReady(true);
    video_->SetAutoResult(false);
    tap(backButton());
    ASSERT_TRUE(h_->RunUntil([] { return settledOn(ZooPages::CollectPage) && !manager()->IsUping; }, 120));
    ASSERT_NO_FATAL_FAILURE(open(0));
    EXPECT_FALSE(p->videoNotReady);
    EXPECT_EQ(pictureOf(p->animalUpBtnTrans.get()), p->animalRightImage);
    EXPECT_TRUE(breathes(p->animalUpBtnTrans.get()));
    tapAnimal();
    h_->RunSeconds(2.0);
    EXPECT_EQ(video_->ShownPositions(), (std::vector<std::string>{"0_upgrade"}));
    EXPECT_EQ(M::GetZooLevelByIndex(0)[1], 2);
    EXPECT_EQ(M::CurrentStar, 0);

    // Watched to the end: the stars of level 2 fly, then the animal level is 3.
    video_->SetAutoResult(true);
    tapAnimal();
    EXPECT_TRUE(p->isLevelUping);
    EXPECT_EQ(M::GetZooLevelByIndex(0)[1], 2) << "stored once the stars have landed";
    landStars();
    EXPECT_EQ(M::GetZooLevelByIndex(0)[1], 3);
    EXPECT_EQ(M::CurrentStar, 4);
    EXPECT_EQ(p->animalLevelText->text, "LV 3/5");
}

// Every level built and raised adds its table's stars; the record holds their sum, carried
// through the star thresholds one level at a time, and the coins spent are the prices.
TEST_F(ZooUpPageTest, EveryLevelsStarsAddUpToTheStoredStarsAndLevel) {
    ASSERT_NO_FATAL_FAILURE(start({.coins = 5000, .animals = 1}));
    ASSERT_NO_FATAL_FAILURE(open(0));
    const ZooLvData& table = M::ZooLvDataLst[0];
    int stars = 0, spent = 0;
    for (size_t level = 0; level < table.zooLv.size(); ++level) {
        SCOPED_TRACE(level);
        tapZoo();
        landStars();
        stars += table.zooLv[level][1];
        spent += table.zooLv[level][0];
        EXPECT_EQ(M::GetZooLevelByIndex(0)[0], int(level) + 1);
    }
    for (int animal = 1; animal < int(table.animalLv.size()); ++animal) {
        SCOPED_TRACE(animal);
        tapAnimal();
        landStars();
        stars += table.animalLv[size_t(animal)];
        EXPECT_EQ(M::GetZooLevelByIndex(0)[1], animal + 1);
    }
    EXPECT_EQ(M::GetZooLevelByIndex(0), (std::array<int, 2>{5, 5}));
    int level = 0;
    while (stars >= M::StarExperencetLst[size_t(level)]) stars -= M::StarExperencetLst[size_t(level++)];
    EXPECT_EQ(M::CurrentStarLevel, level);
    EXPECT_EQ(M::CurrentStar, stars);
    EXPECT_EQ(store_->GetInt("CurrentStar", -1), stars);
    EXPECT_EQ(store_->GetInt("CurrentStarLevel", -1), level);
    EXPECT_EQ(M::CurrentCoin, 5000 - spent);
    EXPECT_EQ(pictureOf(page()->zooUpBtnTrans.get()), page()->finishImage);
    EXPECT_EQ(pictureOf(page()->animalUpBtnTrans.get()), page()->finishImage);
}

// A game killed while the first build's stars fly: the level was stored, the rest of the build
// was not. The next start finishes it, so the chain of zoos goes on.
TEST_F(ZooUpPageTest, AKillDuringTheBuildsStarFlightLeavesTheZooChainGoingOn) {
    ASSERT_NO_FATAL_FAILURE(start({.coins = 150, .animals = 2}));
    ASSERT_NO_FATAL_FAILURE(open(0));
    tapZoo();
    h_->RunSeconds(0.4);
    ASSERT_TRUE(page()->isLevelUping);
    ASSERT_EQ(storedLevels(0), (std::array<int, 2>{1, 0}));
    ASSERT_EQ(store_->GetInt("CurrentZooIndex", -1), 0);

    ASSERT_NO_FATAL_FAILURE(start({}, /*keepStore=*/true));  // the scene dropped mid-flight; the next start loads the store
    EXPECT_EQ(M::CurrentZooIndex, 1);
    EXPECT_EQ(M::GetZooLevelByIndex(0), (std::array<int, 2>{1, 1}));
    EXPECT_NEAR(M::CalGuajiTimeByIndex(0), 7200.0f, 5.0f);
    EXPECT_FALSE(manager()->IsFirstIn);
    EXPECT_FALSE(zoo(0)->addGo->ActiveSelf());
    EXPECT_TRUE(zoo(1)->addGo->ActiveSelf()) << "the next zoo is the one to build";
    ASSERT_NO_FATAL_FAILURE(open(0));
    EXPECT_FALSE(page()->isfirstIn);
    EXPECT_TRUE(page()->animalFree->ActiveSelf());
    EXPECT_TRUE(page()->animalUpBtnTrans->interactable);
}

}  // namespace
