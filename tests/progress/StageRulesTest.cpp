/*
 * Plays the stage, animal and first-out rules directly on the model's static state, without a
 * scene, and checks both the fields in memory and the keys that reach the recording store. Saved
 * progress must be put in the store before Load(), which turns it into the model's fields. Fields
 * assigned after Load() take effect on the next rule call without being stored. Where a test
 * counts writes or batches, it clears the record after Load(), because loading writes keys of its
 * own.
 */
#include "ProgressFixture.hpp"

using namespace progress;  // the stored forms and table readers

using M = ApplicationModel;
using MT = ModelType;
using ST = StageType;

TEST_F(ProgressTest, LevelsWithinANormalStageWriteNothing) {
    Load();
    store.writes.clear();
    M::NextLevel();
    EXPECT_EQ(M::CurrentLevel, 1);
    M::NextLevel();
    EXPECT_EQ(M::CurrentLevel, 2);
    // The level is held only in memory, so the reload below falls back to level 0.
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(M::CurrentModelType, MT::Mesh_Sphere);

    // Quitting here: the next start begins the stage again at its first level.
    Load();
    EXPECT_EQ(M::CurrentLevel, 0);
    EXPECT_EQ(M::CurrentStage, 1);
}

TEST_F(ProgressTest, SkippedLevelEndsTheNormalStage) {
    Load();
    // A normal stage has levels 0, 1 and 2, so from 2 the next call ends the stage: its number
    // rises, the level returns to 0 and the next shape comes up.
    M::CurrentLevel = 2;  // the level driver's skip
    M::NextLevel();
    EXPECT_EQ(M::CurrentStage, 2);
    EXPECT_EQ(M::CurrentLevel, 0);
    EXPECT_EQ(M::CurrentModelType, MT::Mesh_ReverseCube);
}

TEST_F(ProgressTest, FailureWithTheAnimalCompleteGoesToTheAnimalStageAndBack) {
    store.SetInt("CurrentStage", 4);
    // The default order 6,5,1,4,3,2,0,7 turned left by three places, which fits stage 4 with three
    // stages behind it.
    store.SetString("ModelTypeIdLst", "[4,3,2,0,7,6,5,1]");
    store.SetInt("CurrentAnimalIndex", 1);
    store.SetInt("CurrentAnimalPercent", 90);
    Load();
    M::CurrentLevel = 1;
    // Starting from 90, this reaches 100 only if the list's entry for animal 1 is at least 10; a
    // larger entry is cut off at 100.
    M::AddAniamlPercent(M::FailAnimalPercentLst[M::CurrentAnimalIndex]);  // the fail page
    EXPECT_EQ(M::CurrentAnimalPercent, 100);
    store.writes.clear();
    store.batches = 0;
    M::FailToAnimalStage();  // the retry
    EXPECT_TRUE(M::IsAnimalStage());
    EXPECT_EQ(M::CurrentModelType, MT::Animal);
    EXPECT_EQ(M::CurrentDifficulty, 0);
    EXPECT_EQ(M::CurrentLevel, 0);
    EXPECT_EQ(M::CurrentAnimalPercent, 0);
    EXPECT_EQ(M::CurrentStage, 4);
    // The failed stage is not used up: neither its number nor the shape order moves on.
    EXPECT_EQ(M::ModelTypeIdLst, (std::vector<int>{4, 3, 2, 0, 7, 6, 5, 1}));
    EXPECT_EQ(store.writes, (std::vector<std::string>{"CurrentAnimalPercent", "ModelTypeIdLst", "CurrentStage",
                                                      "CurrentStageType"}));
    EXPECT_EQ(store.batches, 1) << "the four keys are kept together";
    // What follows the animal (the failed stage again, on its own shape) is played through the
    // pages in tests/scenes/StagesThroughPagesTest.cpp.
}

TEST_F(ProgressTest, FailureBelowFullCompletionChangesNothing) {
    // One below the threshold of 100, where the retry must leave type, shape and store alone.
    store.SetInt("CurrentAnimalPercent", 99);
    Load();
    store.writes.clear();
    M::FailToAnimalStage();
    EXPECT_TRUE(M::IsNormalStage());
    EXPECT_EQ(M::CurrentModelType, MT::Mesh_Sphere);
    EXPECT_TRUE(store.writes.empty());
}

TEST_F(ProgressTest, AfterTheTwelfthAnimalNoAnimalStageComes) {
    store.SetInt("CurrentStage", 150);
    store.SetInt("CurrentAnimalIndex", 11);
    store.SetInt("CurrentAnimalPercent", 100);
    Load();
    M::CurrentLevel = 2;
    M::NextLevel();
    EXPECT_TRUE(M::IsAnimalStage());
    // Raises the index from 11 to 12, one past the last animal. That index, not the bar, is what
    // rules out further animal stages below.
    M::GetNextAnimalId();  // the twelfth animal won
    M::NextLevel();
    EXPECT_EQ(M::CurrentAnimalIndex, 12);
    EXPECT_EQ(M::GetCurrentAnimalId(), 206);  // the last animal stays the current one
    M::CurrentAnimalPercent = 100;            // even a full bar no longer leads to an animal
    M::CurrentLevel = 2;
    M::NextLevel();
    EXPECT_TRUE(M::IsNormalStage());
    // The win page adds nothing once the index is 12; GetNextAnimalId never passes it.
    EXPECT_EQ(M::GetNextAnimalId(), 101);
    EXPECT_EQ(M::CurrentAnimalIndex, 12);
}

TEST_F(ProgressTest, DifficultyTable) {
    struct Case { ST type; int stage; int difficulty; };
    // The stages sit on both sides of each step: normal stages rise to 2 at stage 5, 3 at 20 and 4
    // at 100, boss stages to 3 at 10 and 4 at 40. Animal stages stay at 0 even at stage 500.
    const Case cases[] = {
        {ST::AnimalSatge, 1, 0}, {ST::AnimalSatge, 500, 0},
        {ST::BossStage, 5, 2},   {ST::BossStage, 9, 2},    {ST::BossStage, 10, 3},  {ST::BossStage, 39, 3},
        {ST::BossStage, 40, 4},  {ST::NormalStage, 1, 1},  {ST::NormalStage, 4, 1}, {ST::NormalStage, 5, 2},
        {ST::NormalStage, 19, 2}, {ST::NormalStage, 20, 3}, {ST::NormalStage, 99, 3}, {ST::NormalStage, 100, 4},
    };
    Load();
    for (const Case& c : cases) {
        M::CurrentStageType = int(c.type);
        M::CurrentStage = c.stage;
        EXPECT_EQ(M::GetDifficulty(), c.difficulty) << int(c.type) << " " << c.stage;
        // The call also leaves its result in the field, so the two must agree.
        EXPECT_EQ(M::CurrentDifficulty, c.difficulty);
    }
}

TEST_F(ProgressTest, StartShotsAndColours) {
    struct Case { ST type; int stage; int level; int shots; std::vector<int> colours; };
    // The stage type counts before the stage number: stage 5 gives 20 shots and three colours as
    // an animal stage, but 15 shots and eight colours as a boss stage.
    const std::vector<Case> cases = {
        {ST::AnimalSatge, 3, 0, 20, {1, 2, 3}},
        {ST::AnimalSatge, 5, 0, 20, {1, 2, 3}},
        {ST::NormalStage, 1, 0, 10, {1}},
        {ST::NormalStage, 1, 1, 10, {1, 2}},
        {ST::NormalStage, 1, 2, 10, {1, 2, 3}},
        {ST::NormalStage, 2, 0, 10, {1, 2}},
        {ST::NormalStage, 2, 1, 10, {1, 2}},
        {ST::NormalStage, 2, 2, 10, {1, 2, 3}},
        {ST::NormalStage, 3, 0, 10, {1, 2}},
        {ST::NormalStage, 4, 1, 10, {1, 2, 3}},
        {ST::NormalStage, 4, 2, 10, {1, 2, 3}},
        {ST::BossStage, 5, 0, 15, {1, 2, 3, 4, 5, 6, 7, 8}},
        {ST::NormalStage, 6, 0, 20, {1, 2, 3}},
        {ST::NormalStage, 6, 1, 20, {1, 2, 3, 4}},
        {ST::NormalStage, 71, 2, 20, {1, 2, 3, 4}},
        {ST::BossStage, 70, 0, 20, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    Load();
    for (const Case& c : cases) {
        M::CurrentStageType = int(c.type);
        M::CurrentStage = c.stage;
        M::CurrentLevel = c.level;
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " level " + std::to_string(c.level));
        EXPECT_EQ(M::GetStartBallNumCurrent(), c.shots);
        // Asking for the shots also stores them; the default 0 matches no case, so a key never
        // written would fail.
        EXPECT_EQ(store.GetInt("StartBallNum", 0), c.shots);
        EXPECT_EQ(M::GetOrignColorIdLst(), c.colours);
    }
}

TEST_F(ProgressTest, AnimalCompletionIsCappedAndStored) {
    Load();
    M::AddAniamlPercent(60);
    // 60 + 60 would be 120; both the field and the stored key stop at 100.
    M::AddAniamlPercent(60);
    EXPECT_EQ(M::CurrentAnimalPercent, 100);
    EXPECT_EQ(store.GetInt("CurrentAnimalPercent", 0), 100);
    M::SetAniamlPercent0();
    // The default -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store.GetInt("CurrentAnimalPercent", -1), 0);
}

TEST_F(ProgressTest, AnimalNamesAndResourcePaths) {
    Load();
    EXPECT_EQ(M::GetAnimalNameByIndex(0), "monkey");
    EXPECT_EQ(M::GetAnimalNameByIndex(11), "penguin");
    EXPECT_EQ(M::GetAnimalNameByIndex(12), "");
    EXPECT_EQ(M::GetAnimalNameByIndex(-1), "");
    EXPECT_EQ(M::GetCurrentAnimalGo(), "AnimalPrefabMine/monkey_model");
    EXPECT_EQ(M::GetPhotoPath(203, true), "AnimalCutMine/wolf_locked");
    EXPECT_EQ(M::GetPhotoPath(102, false), "AnimalCutMine/foxy_unlocked");
    EXPECT_EQ(M::GetPhotoPath(999, false), std::nullopt);
    // Moves the index from 0 to 1 and stores it, so the model path, which follows the index,
    // changes from monkey to foxy. Photo paths go by the id passed in instead.
    EXPECT_EQ(M::GetNextAnimalId(), 102);
    EXPECT_EQ(store.GetInt("CurrentAnimalIndex", 0), 1);
    EXPECT_EQ(M::GetCurrentAnimalGo(), "AnimalPrefabMine/foxy_model");
}

TEST_F(ProgressTest, FirstOutListGrowsAndIsWrittenOnEveryCall) {
    Load();
    // Asking about index 3 lengthens the list to four zeros. A zero entry means first time, and
    // asking does not set it; the caller has to do that and save.
    EXPECT_TRUE(M::IsFirstOut(3));
    EXPECT_EQ(store.GetString("FirstOutLst", ""), "[0,0,0,0]");
    (*M::FirstOutLst)[1] = 1;  // the travel popup
    M::SaveFirstOutLst();
    store.writes.clear();
    EXPECT_FALSE(M::IsFirstOut(1));
    // The list is written even though this call changed nothing in it.
    EXPECT_EQ(store.writes, (std::vector<std::string>{"FirstOutLst"}));
    EXPECT_EQ(store.GetString("FirstOutLst", ""), "[0,1,0,0]");
    // A negative index has no entry to grow to: the answer is false and the list keeps its length.
    EXPECT_FALSE(M::IsFirstOut(-1));
    EXPECT_EQ(store.GetString("FirstOutLst", ""), "[0,1,0,0]");
}
