// One enclosure as the zoo scene's builder makes it, played headless with the simulated clock: its
// levels written through, the prices and markers, the look of a level rise, the animal slots
// filled by animal level, the slots' turn, wait, walk and idle flourish, and the sign's pop-in.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/frame/Time.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/AnimalController.hpp"
#include "platform/tween/TweenSequence.hpp"
#include "progress/ApplicationModel.hpp"
#include "scenes/zoo/ZooLayouts.hpp"
#include "services/SoundManager.hpp"
#include "zoo/AnimalMove.hpp"
#include "zoo/Zoo.hpp"
#include "zoo/ZooManager.hpp"

using platform::GameObject;
using platform::Transform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The states a stand-in animal entered, with the game time of each.
struct StateLog {
    std::vector<std::pair<std::string, float>> entered;
    std::vector<float> TimesOf(const std::string& state) const {
        std::vector<float> times;
        for (const auto& [name, at] : entered)
            if (name == state) times.push_back(at);
        return times;
    }
};

// The build callback only records the state and the game time and adds no tweens to the sequence.
// Any movement a test sees therefore comes from the slot, not from the animal's own clip. The clip
// keeps the raw log pointer, so the log has to outlive its playing.
platform::AnimationClip loggedState(StateLog* log, const std::string& name, float length, bool loop) {
    platform::AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    clip.build = [log, name](platform::TweenSequence&, GameObject&) { log->entered.emplace_back(name, platform::Time::time()); };
    return clip;
}

// Holds one enclosure and its harness. The raw Zoo and ZooManager pointers are set again by each
// boot, so a test that boots in a loop must read them through the helpers after the latest boot.
class ZooEnclosureTest : public ::testing::Test {
protected:
    // Boots a scene holding enclosure `zooIndex` of area 0, read and drawn as the driver's start-up
    // does, after `prepare` has set the progress. `withDriver` adds a driver that claims Instance
    // and runs nothing of its own (its behaviour is off).
    void boot(int zooIndex, const std::function<void()>& prepare = {}, bool withDriver = false) {
        ApplicationModel::Init();
        // Runs after Init so the test's values replace whatever Init set, and before the scene is
        // built so the enclosure reads them.
        if (prepare) prepare();
        platform::SceneManager::RegisterScene("Enclosure", [this, zooIndex, withDriver](platform::Scene&) {
            SoundManager::Install();
            if (withDriver) {
                driver_ = GameObject::Create("ZooManager")->AddComponent<ZooManager>();
                driver_->SetEnabled(false);
            }
            GameObject* mainGo = GameObject::Create("mainGo");
            scenes::ZooBuild build;
            zoo_ = scenes::BuildEnclosure(build, zooIndex, mainGo);
            // With real animals wanted, the builder's factory is left in place. A null enclosure
            // also leaves here and is reported by the assertion after Boot, rather than being
            // dereferenced inside the callback.
            if (!zoo_ || realAnimals_) return;
            zoo_->animalGo = [this](Transform* parent) {
                GameObject* animal = GameObject::Create("animal", parent);
                auto* states = animal->AddComponent<platform::AnimalController>();
                states->AddState("idel", loggedState(&log_, "idel", 1.0f, true));
                states->AddState("walk", loggedState(&log_, "walk", 0.5f, true));
                states->AddState("idel1", loggedState(&log_, "idel1", 3.0f, false), "idel");
                states->SetDefaultState("idel");
                return animal;
            };
        });
        // A fatal assertion returns from boot only, not from the test that called it, which is why
        // the tests wrap boot in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(h_.Boot("Enclosure"));
        ASSERT_NE(zoo_, nullptr);
        // Trimming has to come before InitZoo, so the dropped slots never take part. The default
        // of -1 keeps all of the builder's slots, while 0 would remove them all.
        if (slots_ >= 0) zoo_->currentAnimalMove.resize(std::size_t(slots_));
        zoo_->InitZoo(zooIndex);
    }
    // Progress with zoos up to `current` collected and `levels` stored for `zooIndex`.
    static std::function<void()> progress(int zooIndex, std::array<int, 2> levels, int coins = 0, int current = -1) {
        // Captures by copy, because the closure runs later, inside boot, when these parameters are
        // gone.
        return [=] {
            // 12 lies above every zoo index used with this helper, so the animals count as
            // collected unless a test lowers it afterwards.
            ApplicationModel::CurrentAnimalIndex = 12;
            // A negative current means the zoo under test is itself the current one.
            ApplicationModel::CurrentZooIndex = current >= 0 ? current : zooIndex;
            ApplicationModel::CurrentCoin = coins;
            ApplicationModel::ZooLevelDic[zooIndex] = levels;
        };
    }

    AnimalMove* slot(int i) const { return zoo_->currentAnimalMove[std::size_t(i)].get(); }
    GameObject* animalOf(int i) const { return slot(i)->currentAniaml.get(); }
    // Gives the path's points in world space and in child order, so front() is where the animal
    // starts and back() is where its walk ends.
    std::vector<glm::vec3> pathOf(int i) const {
        std::vector<glm::vec3> points;
        Transform* path = slot(i)->pathManager->transform();
        for (int p = 0; p < path->ChildCount(); ++p) points.push_back(path->GetChild(p)->Position());
        return points;
    }
    bool markerShown() const { return zoo_->updateGo->ActiveSelf(); }
    bool buildMarkerShown() const { return zoo_->addGo->ActiveSelf(); }

    platform::SceneHarness h_;
    Zoo* zoo_ = nullptr;
    ZooManager* driver_ = nullptr;
    int slots_ = -1;  // when set, the enclosure keeps only its first slots_ slots
    bool realAnimals_ = false;  // the builder's own animals instead of the logging stand-ins
    StateLog log_;
};

TEST_F(ZooEnclosureTest, LevelSettersWriteTheDictionaryTheStoreAndTheUserProperty) {
    ASSERT_NO_FATAL_FAILURE(boot(3, progress(3, {1, 1})));
    struct Case {
        const char* property;
        std::function<void(Zoo&, int)> set;
        std::size_t element;
        int value;
    };
    // The new values differ from the stored {1, 1} and from each other, so a setter that wrote
    // nothing or wrote the wrong element would show. The expected properties are "3_4" for the zoo
    // level and "3_3" for the animal level.
    const Case cases[] = {{"zooLevel", [](Zoo& zoo, int value) { zoo.SetZooLevel(value); }, 0, 4},
                          {"animalLevel", [](Zoo& zoo, int value) { zoo.SetAnimalLevel(value); }, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        c.set(*zoo_, c.value);
        EXPECT_EQ(ApplicationModel::GetZooLevelByIndex(3)[c.element], c.value);
        nlohmann::json stored = nlohmann::json::parse(h_.Store().GetString("ZooLevelDic", "{}"));
        EXPECT_EQ(stored["3"][c.element], c.value) << stored.dump();
        EXPECT_EQ(h_.Analytics().UserProperties().at(c.property), "3_" + std::to_string(c.value));
    }
}

TEST_F(ZooEnclosureTest, AStoredAnimalLevelAboveFiveIsLoweredToFiveAndSaved) {
    // The load keeps a stored level within the zoo table; one set in memory above it is what
    // the enclosure itself lowers.
    ASSERT_NO_FATAL_FAILURE(boot(1, [] {
        progress(1, {2, 2})();
        // Written over the pair progress has just stored; the zoo level 2 must survive while 7
        // comes down to 5, giving {2, 5}.
        ApplicationModel::ZooLevelDic[1] = {2, 7};
    }));
    EXPECT_EQ(zoo_->AnimalLevel(), 5);
    EXPECT_EQ(ApplicationModel::GetZooLevelByIndex(1)[1], 5);
    EXPECT_EQ(nlohmann::json::parse(h_.Store().GetString("ZooLevelDic", "{}"))["1"], nlohmann::json({2, 5}));
    EXPECT_EQ(h_.Analytics().UserProperties().at("animalLevel"), "1_5");
}

TEST_F(ZooEnclosureTest, TheMarkersFollowTheLevelTheBalanceAndTheCurrentZoo) {
    // Zoo 0's prices: 150 to build, 210 from level 2; its top is 5. Zoo 1 builds for 250.
    struct Case {
        const char* what;
        int zoo;
        std::array<int, 2> levels;
        int coins;
        int current;
        bool upgrade;
        bool build;
    };
    // The pair 209 and 210 around the price of 210 pins the comparison as "at least the price".
    // The two billion coins in the other rows rule out a lack of money as the reason a marker
    // stays hidden.
    const Case cases[] = {
        {"a balance one short of the price", 0, {2, 1}, 209, 1, false, false},
        {"a balance equal to the price", 0, {2, 1}, 210, 1, true, false},
        {"at the top, with a balance above every no-price value", 0, {5, 5}, 2000000000, 1, false, false},
        {"unbuilt and current", 0, {0, 0}, 2000000000, 0, false, true},
        {"unbuilt beyond the current zoo", 1, {0, 0}, 2000000000, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(boot(c.zoo, progress(c.zoo, c.levels, c.coins, c.current)));
        EXPECT_EQ(markerShown(), c.upgrade);
        EXPECT_EQ(buildMarkerShown(), c.build);
    }
}

TEST_F(ZooEnclosureTest, ReachingTheTopZeroesThePriceAndTheNextBuyCheckRereadsItAsNoPrice) {
    ASSERT_NO_FATAL_FAILURE(boot(0, progress(0, {4, 2}, 2000000000, 1)));
    // The level is set first because ZooLevelUp works from the level already stored: it shows that
    // level's look and takes the price of the step after it.
    zoo_->SetZooLevel(5);
    zoo_->ZooLevelUp();
    EXPECT_EQ(zoo_->CurrentCost, 0);
    // A plain comparison would let any balance pay a price of 0. The check instead answers false
    // and leaves kNoPrice behind, and the second call shows the answer stays the same once that
    // value is in place.
    EXPECT_FALSE(zoo_->IsCoinCanBuy()) << "a balance above 99999 does not buy past the top";
    EXPECT_EQ(zoo_->CurrentCost, Zoo::kNoPrice);
    EXPECT_FALSE(zoo_->IsCoinCanBuy());
}

TEST_F(ZooEnclosureTest, BuildingPopsInTheFirstLevelsLookAndHidesTheBuildMarker) {
    ASSERT_NO_FATAL_FAILURE(boot(0, progress(0, {0, 0}, 150, 0)));
    ASSERT_TRUE(buildMarkerShown());
    Transform* look = zoo_->spriteGo->transform();
    ASSERT_EQ(look->ChildCount(), 1);
    EXPECT_EQ(look->GetChild(0)->GetGameObject()->Name(), "zoo_0_level_0");

    zoo_->SetZooLevel(1);
    zoo_->ZooLevelUp();
    EXPECT_FALSE(buildMarkerShown());
    EXPECT_EQ(h_.Sound().Played(), std::vector<std::string>{"Firework3"});
    // Read before any frame runs: the look must already be at zero when ZooLevelUp returns, or the
    // new level would flash at full size before popping in.
    EXPECT_EQ(look->localScale, glm::vec3(0.0f));
    EXPECT_EQ(zoo_->CurrentCost, 180) << "the next price, from level 1";
    // The child count is taken only after a frame has passed, by which time the old look has been
    // removed.
    h_.RunFrames(1);
    ASSERT_EQ(look->ChildCount(), 1) << "the unbuilt look is gone";
    EXPECT_EQ(look->GetChild(0)->GetGameObject()->Name(), "zoo_0_level_1");
    // Out-back to 0.9 over 0.4 s (overshooting on the way), then in-out-sine to 1 over 0.1 s.
    float highest = 0.0f;
    // One frame of the pop-in has already run, so the start is set back by a frame. 0.4 s is 24
    // frames; the loop runs the other 23 and stops, since 24 is past the limit of 23.5. The half
    // frame keeps rounding in the clock from adding or dropping a step.
    const float startedAt = platform::Time::time() - kFrame;
    while (platform::Time::time() - startedAt < 0.4f - 0.5f * kFrame) {
        h_.RunFrames(1);
        highest = std::max(highest, look->localScale.x);
    }
    EXPECT_GT(highest, 0.9f);
    EXPECT_NEAR(look->localScale.x, 0.9f, 0.01f);
    // Covers the 0.1 s settle with 0.05 s to spare, so the scale can be compared exactly.
    h_.RunSeconds(0.15);
    EXPECT_EQ(look->localScale, glm::vec3(1.0f));
}

TEST_F(ZooEnclosureTest, TheAnimalLevelFillsOneSlotFewerThanItsValue) {
    struct Case {
        int animalLevel;
        int animals;
    };
    // The rows take in both ends: level 1 leaves all four slots empty and level 5 fills all four.
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{5, 4}}) {
        SCOPED_TRACE("animal level " + std::to_string(c.animalLevel));
        ASSERT_NO_FATAL_FAILURE(boot(2, progress(2, {2, c.animalLevel}, 0, 3)));
        ASSERT_EQ(zoo_->currentAnimalMove.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            GameObject* animal = animalOf(i);
            EXPECT_EQ(animal != nullptr, i < c.animals) << "slot " << i;
            if (!animal) continue;
            EXPECT_TRUE(animal->ActiveInHierarchy());
            EXPECT_EQ(animal->transform()->Parent(), slot(i)->transform());
            EXPECT_LT(glm::distance(animal->transform()->Position(), pathOf(i).front()), 1e-4f) << "at its path's start";
        }
    }
}

TEST_F(ZooEnclosureTest, AnUncollectedZoosEnclosureHasNoSignAndNoAnimals) {
    ASSERT_NO_FATAL_FAILURE(boot(4, [] {
        progress(4, {0, 0}, 0, 4)();
        // The helper has just set 12; an index equal to the zoo's own number, 4, means its animal
        // is not collected yet.
        ApplicationModel::CurrentAnimalIndex = 4;
    }));
    EXPECT_FALSE(zoo_->paizi->ActiveSelf());
    EXPECT_EQ(animalOf(0), nullptr);
    EXPECT_TRUE(buildMarkerShown()) << "the current zoo shows where to build, collected or not";
}

TEST_F(ZooEnclosureTest, AnAnimalUpgradeBringsInTheNextAnimalAndRestartsThemAll) {
    ASSERT_NO_FATAL_FAILURE(boot(0, progress(0, {2, 1}, 0, 1)));
    // Called with the animal level still at 1, this must be harmless: no animal appears and no
    // sound plays.
    zoo_->AnimalLevelUp();
    EXPECT_EQ(animalOf(0), nullptr) << "animal level 1 shows no animal";
    EXPECT_TRUE(h_.Sound().Played().empty());

    zoo_->SetAnimalLevel(3);
    zoo_->AnimalLevelUp();
    ASSERT_NE(animalOf(0), nullptr);
    ASSERT_NE(animalOf(1), nullptr);
    EXPECT_EQ(animalOf(2), nullptr);
    EXPECT_TRUE(slot(0)->isMoving && slot(1)->isMoving);
    EXPECT_EQ(h_.Sound().Played(), std::vector<std::string>{"levelup"});
}

TEST_F(ZooEnclosureTest, ALoneSlotStandsStillUntilAnAnimalUpgradeStartsIt) {
    slots_ = 1;
    ASSERT_NO_FATAL_FAILURE(boot(0, progress(0, {2, 2}, 0, 1)));
    ASSERT_NE(animalOf(0), nullptr);
    const glm::vec3 start = animalOf(0)->transform()->Position();
    zoo_->AnimalsMoveing();
    // 25 s is far beyond the longest wait a moving slot takes, about 10 s, so the lack of a walk
    // is not merely a long wait.
    h_.RunSeconds(25.0);
    EXPECT_FALSE(slot(0)->isMoving);
    EXPECT_TRUE(log_.TimesOf("walk").empty());
    EXPECT_EQ(animalOf(0)->transform()->Position(), start);

    zoo_->AnimalLevelUp();
    EXPECT_TRUE(slot(0)->isMoving) << "the upgrade starts the cycle";
    ASSERT_TRUE(h_.RunUntil([&] { return !log_.TimesOf("walk").empty(); }, 60 * 12));
}

TEST_F(ZooEnclosureTest, ASlotOfSpeedZeroTurnsInHalfASecondWaitsAndPlaysItsFlourishOnceOrTwice) {
    ASSERT_NO_FATAL_FAILURE(boot(0, progress(0, {3, 5}, 0, 1)));
    AnimalMove* still = slot(2);
    ASSERT_EQ(still->walkSpeed, 0.0f);
    GameObject* animal = animalOf(2);
    const glm::vec3 start = pathOf(2).front();
    // Drops the states logged during boot, so the first "idel" found below is the one that follows
    // this DoAction.
    log_.entered.clear();
    const float startedAt = platform::Time::time();
    still->DoAction();
    EXPECT_TRUE(still->isMoving);

    // Three whole cycles: each an idle turn, a wait, one or two flourishes 3 s apart.
    float furthest = 0.0f;
    std::vector<float> freedAt;
    bool wasMoving = true;
    // A cycle takes at most about 10 s before its first flourish and 6 s for two flourishes, so
    // three cycles need some 48 s. The 80 s limit only ends a run that has got stuck.
    while (freedAt.size() < 3 && platform::Time::time() - startedAt < 80.0f) {
        h_.RunFrames(1);
        furthest = std::max(furthest, glm::distance(animal->transform()->Position(), start));
        // Notes the frame on which isMoving falls from true to false, so a slot that stays free
        // for several frames is counted once.
        if (wasMoving && !still->isMoving) freedAt.push_back(platform::Time::time());
        wasMoving = still->isMoving;
    }
    ASSERT_EQ(freedAt.size(), 3u);
    EXPECT_TRUE(log_.TimesOf("walk").empty());
    EXPECT_LT(furthest, 1e-4f) << "it never leaves its path's first point";

    const std::vector<float> turns = log_.TimesOf("idel");
    ASSERT_FALSE(turns.empty());
    EXPECT_NEAR(turns.front() - startedAt, 0.5f, 1.5f * kFrame) << "the turn of a still animal takes 0.5 s";
    const std::vector<float> plays = log_.TimesOf("idel1");
    float cycleStart = startedAt;
    for (float freed : freedAt) {
        std::vector<float> inCycle;
        for (float at : plays)
            if (at > cycleStart && at < freed) inCycle.push_back(at);
        ASSERT_TRUE(inCycle.size() == 1 || inCycle.size() == 2) << inCycle.size();
        // The wait is measured from the start of the cycle and so includes the half-second turn: 5
        // to 10 s, with a small frame allowance at each end.
        EXPECT_GE(inCycle.front() - cycleStart, 5.0f - kFrame);
        EXPECT_LE(inCycle.front() - cycleStart, 10.0f + 2.0f * kFrame);
        if (inCycle.size() == 2) {
            EXPECT_NEAR(inCycle[1] - inCycle[0], 3.0f, 1.5f * kFrame);
        }
        EXPECT_NEAR(freed - inCycle.back(), 3.0f, 1.5f * kFrame);
        cycleStart = freed;
    }
}

TEST_F(ZooEnclosureTest, AWalkingSlotWalksItsWholePathAtItsSpeedFacingAlongItsLocalMinusX) {
    ASSERT_NO_FATAL_FAILURE(boot(0, progress(0, {3, 2}, 0, 1)));
    AnimalMove* walker = slot(0);
    GameObject* animal = animalOf(0);
    const float speed = walker->walkSpeed;
    ASSERT_GT(speed, 0.0f);
    const std::vector<glm::vec3> path = pathOf(0);
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);

    walker->DoAction();
    ASSERT_TRUE(h_.RunUntil([&] { return !log_.TimesOf("walk").empty(); }, 60 * 11));
    // "walk" is entered when the turn begins, not when the animal sets off, so the time from here
    // to leftAt is the length of the turn.
    const float walkFrom = log_.TimesOf("walk").front();
    // The turn towards the way (walkSpeed seconds) ends before the animal leaves its place.
    glm::vec3 previous = animal->transform()->Position();
    float leftAt = -1.0f;
    int movingFrames = 0, alongFrames = 0;
    while (walker->isMoving && platform::Time::time() - walkFrom < 60.0f) {
        h_.RunFrames(1);
        glm::vec3 now = animal->transform()->Position();
        glm::vec3 step = now - previous;
        // The step was made during the frame just run, so the departure is dated to that frame's
        // start.
        if (leftAt < 0.0f && glm::length(step) > 1e-5f) leftAt = platform::Time::time() - kFrame;
        // Its front points the way it goes; it looks ahead, so it turns early at each corner.
        if (glm::length(step) > 0.5f * speed * kFrame) {
            // The dot product of two unit vectors is the cosine of the angle between them; 0.95
            // allows about 18 degrees. Steps shorter than half a frame's travel are left out, as a
            // standing animal has no direction to normalize.
            const float along = glm::dot(glm::normalize(animal->transform()->TransformDirection(AnimalMove::kFront)),
                                         glm::normalize(step));
            ++movingFrames;
            if (along > 0.95f) ++alongFrames;
        }
        previous = now;
    }
    ASSERT_FALSE(walker->isMoving);
    ASSERT_GE(leftAt, 0.0f);
    // Also fails when no moving frame was counted, since 0 is not greater than 0, so the test
    // cannot pass without a walk.
    EXPECT_GT(alongFrames, movingFrames * 3 / 4) << alongFrames << " of " << movingFrames << " frames face the way";
    EXPECT_NEAR(leftAt - walkFrom, speed, 1.5f * kFrame);
    EXPECT_NEAR(platform::Time::time() - leftAt, length / speed, 3.0f * kFrame) << "linear, at walkSpeed units per second";
    EXPECT_LT(glm::distance(animal->transform()->Position(), path.back()), 1e-3f);
}

TEST_F(ZooEnclosureTest, TheSignPopsInOnlyOnceTheLoadingCoverHasOpened) {
    ASSERT_NO_FATAL_FAILURE(boot(0, progress(0, {1, 1}, 0, 1), true));
    ASSERT_EQ(ZooManager::Instance(), driver_);
    // Must be set before PaiziShow, which makes the board active at once but holds its scale at
    // zero while the flag is up.
    driver_->IsZooLoadHiding = true;
    GameObject* board = zoo_->paizi.get();
    zoo_->PaiziShow();
    EXPECT_TRUE(board->ActiveSelf());
    h_.RunSeconds(1.0);
    EXPECT_EQ(board->transform()->localScale, glm::vec3(0.0f)) << "waits while the cover opens";
    driver_->IsZooLoadHiding = false;
    // 0.25 s lands after the pop-in has begun; with the next 0.3 s it must have finished at
    // exactly full size.
    h_.RunSeconds(0.25);
    EXPECT_GT(board->transform()->localScale.x, 0.0f);
    h_.RunSeconds(0.3);
    EXPECT_EQ(board->transform()->localScale, glm::vec3(1.0f));
}

TEST_F(ZooEnclosureTest, TheBuildersOwnAnimalsWalkTheirPathsFromSceneStart) {
    // Set before boot, because the scene callback reads it when deciding whether to swap the
    // factory.
    realAnimals_ = true;
    ASSERT_NO_FATAL_FAILURE(boot(5, progress(5, {2, 5}, 0, 6)));
    ASSERT_NE(animalOf(3), nullptr);
    ASSERT_NE(animalOf(3)->GetComponent<platform::AnimalController>(), nullptr);
    zoo_->AnimalsMoveing();
    const glm::vec3 start = pathOf(3).front();
    float furthest = 0.0f;
    for (int frame = 0; frame < 60 * 14; ++frame) {
        h_.RunFrames(1);
        // Keeps the largest distance from the start, so an animal that comes back near its first
        // point still counts as having walked.
        furthest = std::max(furthest, glm::distance(animalOf(3)->transform()->Position(), start));
    }
    EXPECT_GT(furthest, 1.0f) << "within 14 s the fastest slot's animal is well on its way";
    EXPECT_EQ(animalOf(3)->GetComponent<platform::AnimalController>()->CurrentState(), "walk");
}

TEST(ZooEffectsBuild, TheEffectsWaitHiddenAndTheHandPointsAtTheFirstEnclosuresBuildMarker) {
    platform::SceneHarness h;
    ApplicationModel::Init();
    std::vector<Zoo*> zoos;
    ZooManager* manager = nullptr;
    // Captures the test's locals by reference, which holds because Boot runs the callback while
    // the test is still on the stack.
    platform::SceneManager::RegisterScene("Effects", [&](platform::Scene&) {
        scenes::ZooBuild build;
        build.manager = manager = GameObject::Create("ZooManager")->AddComponent<ZooManager>();
        manager->SetEnabled(false);
        build.world = GameObject::Create("area_0");
        build.mainGo = GameObject::Create("Zoos", build.world->transform());
        for (int zoo = 0; zoo < 2; ++zoo) zoos.push_back(scenes::BuildEnclosure(build, zoo, build.mainGo));
        EXPECT_EQ(scenes::BuildEnclosure(build, 6, build.mainGo), nullptr) << "zoo 6 stands in the second area";
        // Comes after the enclosures, so the first one's build marker exists when the hand is
        // placed beside it.
        scenes::BuildZooEffects(build);
    });
    ASSERT_TRUE(h.Boot("Effects"));
    ASSERT_EQ(zoos.size(), 2u);
    for (const auto& effect : {manager->zooLevelUpEff, manager->animalLevelUpEff, manager->paiziEff, manager->xiaoShou}) {
        ASSERT_TRUE(effect);
        EXPECT_FALSE(effect->ActiveSelf()) << effect->Name();
    }
    // The hand hangs from the parent of addGo rather than from addGo itself, so switching the
    // marker off does not by itself hide the hand.
    Transform* marker = zoos[0]->addGo->transform()->Parent();
    EXPECT_EQ(manager->xiaoShou->transform()->Parent(), marker);
}

}  // namespace
