// The boat: its gate and counter, the travel popup, the first departure and the landing choice
// of later trips, on the zoo scenes as the game builds them and, for the rules alone, on a boat
// by itself.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/zoo/ZooLayouts.hpp"
#include "services/I18n.hpp"
#include "services/QVSceneManager.hpp"
#include "tests/zoo/ZooTripScene.hpp"
#include "zoo/Chuan.hpp"
#include "zoo/ZooGoToOtherPopUp.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooUIManager.hpp"

namespace zoo_trip_test {
namespace {

using namespace platform;

std::string signWords(GameObject* sign) {
    GameObject* words = sign ? sign->GetChildObject(0) : nullptr;
    if (!words) return "";
    if (auto* mesh = words->GetComponent<TextMesh>()) return mesh->text;
    if (auto* text = words->GetComponent<Text>()) return text->text;
    return "";
}

// ---- The rules on a boat alone ----------------------------------------------------------------

class BoatRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::RegisterScene("Boat", [this](Scene&) { chuan = GameObject::Create("Boat")->AddComponent<Chuan>(); });
        ASSERT_TRUE(h.Boot("Boat"));
        h.RunFrames(1);
        ApplicationModel::Init();  // before the fields are set: a first query would load over them
    }
    // Zoos `built` built (zoo level 1, animal level 2: no free upgrade), none ready to collect.
    void progress(const std::vector<int>& built, int currentZoo, int animals, int coins, int starLevel) {
        for (int zoo : built) ApplicationModel::GetZooLevelByIndex(zoo) = {1, 2};
        ApplicationModel::CurrentZooIndex = currentZoo;
        ApplicationModel::CurrentAnimalIndex = animals;
        ApplicationModel::CurrentCoin = coins;
        ApplicationModel::CurrentStarLevel = starLevel;
    }
    SceneHarness h;
    Chuan* chuan = nullptr;
};

// Landing in area 1: a zoo ready to collect, else one the balance pays, else one whose animal can
// be upgraded, else the highest built zoo whose animal is rescued, else the area's first zoo.
TEST_F(BoatRulesTest, ALandingIsTheFirstOfCollectBuyVideoAndTheHighestBuilt) {
    struct Case {
        const char* name;
        int currentZoo;
        int coins;
        int readyZoo;      // -1: none
        int freeAnimalZoo; // -1: none (its animal at level 1: a free upgrade)
        int expected;
    };
    const Case cases[] = {
        {"ready to collect, though 10 could be bought and 9 upgraded", 10, 1000000, 7, 9, 7},
        {"nothing ready: the highest zoo the balance pays", 10, 1000000, -1, 9, 10},
        {"nothing to buy: the free animal upgrade", 10, 0, -1, 9, 9},
        {"none of them: the highest built zoo", 10, 0, -1, -1, 9},
        {"nothing built there: the area's first zoo", 6, 0, -1, -1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int zoo = 0; zoo < 12; ++zoo) ApplicationModel::GetZooLevelByIndex(zoo) = {0, 0};
        std::vector<int> built;
        for (int zoo = 0; zoo < c.currentZoo; ++zoo) built.push_back(zoo);
        progress(built, c.currentZoo, 12, c.coins, 12);
        ApplicationModel::GuajiTimeLst.assign(12, ApplicationModel::GetTotalSecondsNow());
        if (c.readyZoo >= 0) ApplicationModel::GuajiTimeLst[size_t(c.readyZoo)] -= 7200.0;
        if (c.freeAnimalZoo >= 0) ApplicationModel::GetZooLevelByIndex(c.freeAnimalZoo)[1] = 1;
        chuan->thisSceneIndex = 0;
        chuan->goToIndex = 1;
        EXPECT_EQ(chuan->calZooIndex(), c.expected);
    }
}

// The highest built zoo counts only zoos whose animal is rescued and not beyond the zoo to build.
TEST_F(BoatRulesTest, TheHighestBuiltZooSkipsZoosBeyondTheRescuedAnimals) {
    progress({0, 1, 2, 3, 4, 5, 6, 7, 8}, 9, 8, 0, 12);  // zoo 8 built, its animal not (a stored oddity)
    chuan->goToIndex = 1;
    EXPECT_EQ(chuan->getGoToSceneMax(), 7);
    chuan->goToIndex = 0;  // sailing back: the scan starts at the area's last zoo
    EXPECT_EQ(chuan->getGoToSceneMax(), 5);
}

// Gated only forward and only until the player has travelled on from this area.
TEST_F(BoatRulesTest, OnlyAForwardBoatFromAnAreaNotYetLeftIsGated) {
    struct Case {
        const char* name;
        int thisScene, goTo;
        std::optional<std::vector<int>> firstOut;
        bool gated;
    };
    const Case cases[] = {
        {"forward, never travelled", 0, 1, std::nullopt, true},
        {"forward, travelled on", 0, 1, std::vector<int>{1}, false},
        {"back to area 0, never travelled from area 1", 1, 0, std::nullopt, false},
        {"back to area 0, area 1 entry 0", 1, 0, std::vector<int>{1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ApplicationModel::FirstOutLst = c.firstOut;
        chuan->thisSceneIndex = c.thisScene;
        chuan->goToIndex = c.goTo;
        EXPECT_EQ(chuan->IsGated(), c.gated);
    }
}

// ---- The boat as the scene builds it ---------------------------------------------------------

class BoatBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::RegisterScene("Dock", [this](Scene&) {
            scenes::ZooBuild build;
            build.area = 0;
            chuan = scenes::BuildBoat(build, GameObject::Create("Dock"));
        });
        ASSERT_TRUE(h.Boot("Dock"));
        h.RunFrames(1);
        ASSERT_NE(chuan, nullptr);
    }
    // The collider a tap from straight above `at` (world) meets first.
    Collider* hitFromAbove(glm::vec3 at) const {
        RaycastHit hit;
        if (!Physics::Raycast(Ray(at + glm::vec3(0.0f, 30.0f, 0.0f), {0.0f, -1.0f, 0.0f}), hit, 100.0f)) return nullptr;
        return hit.collider;
    }
    SceneHarness h;
    Chuan* chuan = nullptr;
};

// A tap on the hull meets a capsule on the boat itself, one on the counter sign a capsule on a
// child of the boat (the driver tells the two apart by that); the counter, while it shows, reads
// the built zoos, and the marker takes its place and its taps once the boat sails at once.
TEST_F(BoatBuildTest, TheHullAndTheCounterTakeTapsAsTheBoatAndAsItsCounter) {
    EXPECT_EQ(chuan->thisSceneIndex, 0);
    EXPECT_EQ(chuan->goToIndex, 1);
    ApplicationModel::Init();
    for (int zoo : {0, 1, 4}) ApplicationModel::GetZooLevelByIndex(zoo) = {1, 1};
    ApplicationModel::GetZooLevelByIndex(7) = {1, 1};  // another area's: not counted
    chuan->Init();
    ASSERT_TRUE(chuan->jindu);
    EXPECT_TRUE(chuan->jindu->ActiveSelf());
    EXPECT_FALSE(chuan->newTrans->ActiveSelf());
    EXPECT_EQ(signWords(chuan->jindu.get()), "3/6");
    EXPECT_EQ(ApplicationModel::ZooLevelDic.size(), 4u) << "counting adds no unbuilt zoo to the stored map";
    EXPECT_EQ(chuan->jindu->GetChildObject(0)->GetComponent<TextMesh>()->sortingOrder, 1000);

    Collider* hull = hitFromAbove(chuan->transform()->Position() + glm::vec3(0.5f, 0.0f, 0.0f));
    ASSERT_NE(hull, nullptr);
    EXPECT_NE(dynamic_cast<CapsuleCollider*>(hull), nullptr);
    EXPECT_EQ(hull->gameObject()->GetComponent<Chuan>(), chuan);
    Collider* sign = hitFromAbove(chuan->jindu->transform()->Position());
    ASSERT_NE(sign, nullptr);
    EXPECT_NE(dynamic_cast<CapsuleCollider*>(sign), nullptr);
    EXPECT_EQ(sign->gameObject(), chuan->jindu.get());
    EXPECT_EQ(sign->transform()->Parent()->GetGameObject()->GetComponent<Chuan>(), chuan);

    ApplicationModel::FirstOutLst = std::vector<int>{1};
    chuan->Init();
    EXPECT_FALSE(chuan->jindu->ActiveSelf());
    ASSERT_TRUE(chuan->newTrans->ActiveSelf());
    h.RunFrames(1);
    EXPECT_EQ(signWords(chuan->newTrans.get()), I18n::Instance().__("Go"));
    Collider* marker = hitFromAbove(chuan->newTrans->transform()->Position());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform()->Parent()->GetGameObject()->GetComponent<Chuan>(), chuan);
}

// ---- On the zoo scenes ------------------------------------------------------------------------

class BoatTest : public ZooTripTest {
protected:
    ZooGoToOtherPopUp* travel() const { return zooUi() ? zooUi()->zooGoToOtherPopUp.get() : nullptr; }
    bool travelOpen() const { return travel() && travel()->backGround && travel()->backGround->ActiveInHierarchy(); }
    std::string translated(const char* key) const { return I18n::Instance().__("ru", key, {}); }
};

// Area 0 with five zoos built: the counter reads 5/6; a tap on the boat opens the popup with the
// build-six message and the locked button; back closes it and gives the park its taps again.
TEST_F(BoatTest, FiveBuiltShowTheCounterAndAPopupThatSaysBuildSix) {
    SetProgress(5, 6, 0, 5);
    ASSERT_TRUE(EnterZoo(4));
    Chuan* chuan = boat();
    ASSERT_NE(chuan, nullptr);
    EXPECT_TRUE(chuan->jindu->ActiveSelf());
    EXPECT_FALSE(chuan->newTrans->ActiveSelf());
    EXPECT_EQ(signWords(chuan->jindu.get()), "5/6");

    TapBoat();
    ASSERT_TRUE(travelOpen());
    EXPECT_TRUE(driver()->IsUping);
    EXPECT_EQ(travel()->headText->text, translated("Build 6 animal's park, we will go to the next island!"));
    EXPECT_EQ(travel()->collectText->text, "5/6");
    EXPECT_FALSE(travel()->isCanGo);
    EXPECT_FALSE(travel()->btnGroup[0]->GetChildObject(0)->ActiveSelf()) << "no highlight";
    EXPECT_TRUE(travel()->btnGroup[1]->ActiveSelf()) << "the locked button";
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(travel()->aniamlsParent[size_t(i)]->GetChildObject(2)->ActiveSelf(), i < 5) << "the check mark";
    }
    travel()->OnNextSceneClick();
    h->RunFrames(2);
    EXPECT_EQ(ActiveScene(), "Scene0") << "the go button does nothing before all six are built";

    TapElement(travel()->backGround.get()->transform()->Find("Card/Close")->GetGameObject());
    EXPECT_FALSE(travelOpen());
    EXPECT_FALSE(driver()->IsUping);
    EXPECT_EQ(h->Store().GetString("FirstOutLst", ""), "[0]");
    // The counter sign takes a tap as the boat does.
    TapBoat(true);
    EXPECT_TRUE(travelOpen());
}

// All six built: the first trip goes through the popup, is stored, and lands on zoo 6; from then
// on area 0's boat shows its marker and sails at once, landing as the landing choice says; and
// area 1's boat, sailing back, is never gated.
TEST_F(BoatTest, TheFirstTripLandsOnZooSixAndFreesTheBoat) {
    SetProgress(6, 8, 0, 6);
    ApplicationModel::GetZooLevelByIndex(6) = {1, 1};  // the way back lands on it: its free animal upgrade
    ApplicationModel::CurrentZooIndex = 7;
    ASSERT_TRUE(EnterZoo(5));
    EXPECT_TRUE(boat()->jindu->ActiveSelf());
    EXPECT_EQ(signWords(boat()->jindu.get()), "6/6");
    TapBoat();
    ASSERT_TRUE(travelOpen());
    EXPECT_TRUE(travel()->isCanGo);
    EXPECT_EQ(travel()->headText->text, translated("Great! Let's go to the next island, rescue more animals!"));
    EXPECT_TRUE(travel()->btnGroup[0]->GetChildObject(0)->ActiveSelf()) << "the highlight";
    EXPECT_FALSE(travel()->btnGroup[1]->ActiveSelf());
    TapElement(travel()->btnGroup[0].get());
    EXPECT_FALSE(travelOpen());
    EXPECT_EQ(h->Store().GetString("FirstOutLst", ""), "[1]");
    EXPECT_TRUE(boat()->isGoToNext) << "the boat, free now, refuses taps while the cover comes";
    travel()->OnNextSceneClick();  // the go button works once
    TapBoat();
    EXPECT_FALSE(travelOpen());
    ASSERT_TRUE(RunUntilScene("Scene1"));
    EXPECT_EQ(QVSceneManager::Instance()->currentZooIndex, 6);
    EXPECT_EQ(driver()->ZooIndexBegin, 6);

    // Sailing back is never gated: the marker, and a tap sails at once, to area 0's newest zoo
    // with something to do: none, so its highest built zoo.
    EXPECT_FALSE(boat()->jindu->ActiveSelf());
    EXPECT_TRUE(boat()->newTrans->ActiveSelf());
    TapBoat();
    EXPECT_FALSE(travelOpen());
    EXPECT_TRUE(boat()->isGoToNext);
    ASSERT_TRUE(RunUntilScene("Scene0"));
    EXPECT_EQ(QVSceneManager::Instance()->currentZooIndex, 5);

    // Area 0's boat is free now: it sails at once and lands on zoo 6, whose animal can be upgraded.
    EXPECT_TRUE(boat()->newTrans->ActiveSelf());
    EXPECT_FALSE(boat()->jindu->ActiveSelf());
    TapBoat(true);
    EXPECT_FALSE(travelOpen());
    ASSERT_TRUE(RunUntilScene("Scene1"));
    EXPECT_EQ(QVSceneManager::Instance()->currentZooIndex, 6);
}

}  // namespace
}  // namespace zoo_trip_test
