/*
 * Checks what the progress record holds after loading: first-start values for absent keys, stored
 * values where they can be used, and replacements named in the log where they cannot. A test seeds
 * the store, the clock or the zoo table, calls Load(), and compares the model's static fields with
 * the store and the log lines. Calling loadOrInit() directly repeats the load without a new
 * set-up, which matters for what is written and logged again. The damaged-value table also runs
 * the model's operations after each load, so that a replaced value is shown to work in later play
 * and not just to look right. The model must be reset and the store replaced between its rows,
 * because both would carry over.
 */
#include <climits>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "ProgressFixture.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/headless/MemoryResources.hpp"

using namespace progress;  // the stored forms and table readers

using M = ApplicationModel;
using platform::LocalDateTime;

namespace {
using Keys = std::vector<std::string>;
}

TEST_F(ProgressTest, FirstStartState) {
    Load();
    EXPECT_EQ(M::CurrentCoin, 0);
    EXPECT_EQ(M::CurrentStage, 1);
    EXPECT_TRUE(M::IsNormalStage());
    EXPECT_EQ(M::CurrentLevel, 0);
    EXPECT_EQ(M::CurrentModelType, ModelType::Mesh_Sphere);
    EXPECT_EQ(M::CurrentDifficulty, 1);
    EXPECT_TRUE(M::MusicOn());
    EXPECT_TRUE(M::VibrateOn());
    EXPECT_EQ(M::CurrentSkinId, 0);
    EXPECT_EQ(M::SkinOwnedLst, (std::vector<int>{0}));
    EXPECT_EQ(M::SignNum, 0);
    // Midnight of the day before the sample date, so the first sign-in is due at once.
    EXPECT_EQ(M::LastSignTime, LocalDateTime::FromLocal(2026, 12, 17, 0, 0, 0, 0, 60));
    EXPECT_FALSE(M::IsAreadySign());
    EXPECT_EQ(M::StartBallNum, 10);
    EXPECT_EQ(M::CurrentAnimalIndex, 0);
    EXPECT_EQ(M::CurrentAnimalPercent, 0);
    EXPECT_EQ(M::CurrentZooIndex, 0);
    EXPECT_EQ(M::CurrentStar, 0);
    EXPECT_EQ(M::CurrentStarLevel, 0);
    // Each of the eight shapes appears once. The head, 6, is the shape of the current stage, which
    // is why CurrentModelType is the sphere above.
    EXPECT_EQ(M::ModelTypeIdLst, (std::vector<int>{6, 5, 1, 4, 3, 2, 0, 7}));
    EXPECT_TRUE(M::ZooLevelDic.empty());
    EXPECT_EQ(M::ZooLvDataLst.size(), 3u);
    // One timer for each of the three zoos in the fixture's table.
    EXPECT_EQ(M::GuajiTimeLst, (std::vector<double>{0.0, 0.0, 0.0}));
    // No list at all is a state of its own, distinct from an empty list.
    EXPECT_FALSE(M::FirstOutLst.has_value());
    EXPECT_EQ(M::FirstOpenTime, SampleNow());
    EXPECT_FALSE(M::CouldShowRate);
    EXPECT_EQ(M::FullGuajiTime, 7200.0f);
}

TEST_F(ProgressTest, FirstLoadWritesExactlyFourKeysAndLaterLoadsOnlyTheZooTable) {
    Load();
    // The order of the writes is checked as well as the set of keys.
    EXPECT_EQ(store.writes, (Keys{"ModelTypeIdLst", "ZooLvDataLst", "FirstOpenTimeV2", "LastSignTimeV2"}));
    EXPECT_EQ(store.batches, 1) << "a kill leaves all four or none";
    EXPECT_EQ(store.GetString("ModelTypeIdLst", ""), "[6,5,1,4,3,2,0,7]");
    EXPECT_EQ(store.GetString("FirstOpenTimeV2", ""), R"("2026-12-18T09:41:07.5242311+01:00")");
    EXPECT_EQ(store.GetString("LastSignTimeV2", ""), R"("2026-12-17T00:00:00+01:00")");
    EXPECT_EQ(store.GetString("ZooLvDataLst", ""),
              R"([{"zooLv":[[100,5],[200,6],[300,7]],"animalLv":[1,2,3,4,5]},)"
              R"({"zooLv":[[1000,10],[2000,20]],"animalLv":[1,2]},)"
              R"({"zooLv":[[50,1],[60,1],[70,1],[80,1]],"animalLv":[1,1,1,1,1,1]}])");

    // The game scene's first loading sequence loads again at once: the same values come back.
    store.writes.clear();
    // This skips the fixture's set-up and repeats the load alone. The three other keys are now
    // present and are left as they are; the zoo table is written on every load.
    M::loadOrInit();
    EXPECT_EQ(store.writes, (Keys{"ZooLvDataLst"}));
    EXPECT_EQ(M::FirstOpenTime, SampleNow());

    // A later start, a day on: the first start's date stays.
    store.writes.clear();
    // With the clock moved on, a first-start date wrongly taken from it again would no longer
    // equal SampleNow().
    clock.Advance(86400.0 * 3);
    Load();
    EXPECT_EQ(store.writes, (Keys{"ZooLvDataLst"}));
    EXPECT_EQ(M::FirstOpenTime, SampleNow());
    EXPECT_EQ(store.GetString("FirstOpenTimeV2", ""), R"("2026-12-18T09:41:07.5242311+01:00")");
}

TEST_F(ProgressTest, StoredValuesAreLoaded) {
    store.SetInt("IsMusicOn", 0);
    store.SetInt("CurrentStage", 7);
    // Type 3 is an animal stage: the shape is then Animal and the difficulty 0, whatever shape
    // heads the stored cycle.
    store.SetInt("CurrentStageType", 3);
    store.SetInt("CurrentCoin", 1234);
    store.SetString("ModelTypeIdLst", "[2,0,7,6,5,1,4,3]");
    // The map is keyed by the zoo's index as text, with a pair of levels for each zoo.
    store.SetString("ZooLevelDic", R"({"0":[2,3]})");
    store.SetString("SkinOwnedLst", "[0,4]");
    store.SetString("FirstOutLst", "[1]");
    Load();
    EXPECT_FALSE(M::MusicOn());
    EXPECT_EQ(M::CurrentStage, 7);
    EXPECT_TRUE(M::IsAnimalStage());
    EXPECT_EQ(M::CurrentModelType, ModelType::Animal);
    EXPECT_EQ(M::CurrentDifficulty, 0);
    EXPECT_EQ(M::CurrentCoin, 1234);
    EXPECT_EQ(M::ModelTypeIdLst, (std::vector<int>{2, 0, 7, 6, 5, 1, 4, 3}));
    EXPECT_EQ(M::GetZooLevelByIndex(0), (std::array<int, 2>{2, 3}));
    EXPECT_EQ(M::SkinOwnedLst, (std::vector<int>{0, 4}));
    EXPECT_EQ(M::FirstOutLst, (std::vector<int>{1}));

    // The music was loaded as off, so the toggle turns it on and stores 1 at once.
    M::ChangeMusic();
    EXPECT_EQ(store.GetInt("IsMusicOn", -1), 1);
    EXPECT_TRUE(M::MusicOn());
}

TEST_F(ProgressTest, NormalStageShapeIsTheHeadOfTheStoredCycle) {
    store.SetString("ModelTypeIdLst", "[2,0,7,6,5,1,4,3]");
    store.SetInt("CurrentStage", 5);
    store.SetInt("CurrentStageType", 2);
    Load();
    // The head of the list is 2, the hourglass. A first start has 6 at the head and gets the
    // sphere by the same rule.
    EXPECT_EQ(M::CurrentModelType, ModelType::Mesh_HourGlass);
    EXPECT_EQ(M::CurrentDifficulty, 2);
}

// The list needs an entry for each of the three zoos, so [12.5] gains two zeros. Loading does not
// write the padded list back, so the store still holds the one entry.
TEST_F(ProgressTest, ShortIdleTimerListIsPaddedInMemoryOnly) {
    store.SetString("GuajiTimeLst", "[12.5]");
    Load();
    EXPECT_EQ(M::GuajiTimeLst, (std::vector<double>{12.5, 0.0, 0.0}));
    EXPECT_EQ(store.GetString("GuajiTimeLst", ""), "[12.5]");

    store.SetString("GuajiTimeLst", "[1.0,2.0,3.0,4.0]");
    Load();
    EXPECT_EQ(M::GuajiTimeLst.size(), 4u);  // a longer list is kept as it is
}

TEST_F(ProgressTest, EmptyJsonTextCountsAsAbsent) {
    store.SetString("ModelTypeIdLst", "");
    store.SetString("SkinOwnedLst", "");
    store.SetString("LastSignTimeV2", "");
    Load();
    EXPECT_EQ(M::ModelTypeIdLst, (std::vector<int>{6, 5, 1, 4, 3, 2, 0, 7}));
    EXPECT_EQ(M::SkinOwnedLst, (std::vector<int>{0}));
    // The date is written back as on a first start, although the key was already present.
    EXPECT_EQ(store.GetString("LastSignTimeV2", ""), R"("2026-12-17T00:00:00+01:00")");
}

TEST_F(ProgressTest, DatesAreReadInTheDevicesCurrentOffset) {
    store.SetString("LastSignTimeV2", R"("2026-12-17T00:00:00+01:00")");
    // The moment stays the same and only the offset changes, from +60 to -300 minutes.
    clock.Set(SampleNow().WithOffset(-300));  // the player flew west
    Load();
    EXPECT_EQ(M::LastSignTime.offsetMinutes, -300);
    // The moment is unchanged by the new offset: midnight on the 17th at +01:00 is 18:00 on the
    // 16th at -05:00.
    EXPECT_EQ(M::LastSignTime.utcTicks, LocalDateTime::FromLocal(2026, 12, 17, 0, 0, 0, 0, 60).utcTicks);
    // This key was absent, so the date is taken from the clock and has the clock's offset.
    EXPECT_EQ(M::FirstOpenTime.offsetMinutes, -300);
}

TEST_F(ProgressTest, MissingOrDamagedZooTableGivesAnEmptyZoo) {
    // Three ways to have no usable table: no resource at all, text that is not JSON, and valid
    // JSON of the wrong shape, where a zoo level holds one number instead of two.
    for (const char* table : {"", "not json", R"([{"zooLv":[[1]],"animalLv":[]}])"}) {
        if (*table)
            UseZooTable(table);
        else
            resources = platform::CreateMemoryResources({});
        Load();
        EXPECT_TRUE(M::ZooLvDataLst.empty()) << table;
        // The empty table is written too, so no older table stays in the store.
        EXPECT_EQ(store.GetString("ZooLvDataLst", ""), "[]");
        // With no zoo to look up, the top level is 0 and the search for a zoo to buy gives -1, its
        // answer for none.
        EXPECT_EQ(M::GetMaxLevel(0, 0), 0);
        EXPECT_EQ(M::IsZooLstCanBuy(), -1);
    }
}

TEST_F(ProgressTest, SettingsToggleAndStore) {
    Load();
    M::Vibrating();
    EXPECT_EQ(haptics.pulses, 1);
    M::ChangeVibrate();
    EXPECT_FALSE(M::VibrateOn());
    EXPECT_EQ(store.GetInt("IsVibrated", -1), 0);
    M::Vibrating();
    // Still 1: the call made while vibration was off gave no pulse.
    EXPECT_EQ(haptics.pulses, 1);
    M::ChangeVibrate();
    EXPECT_EQ(store.GetInt("IsVibrated", -1), 1);

    M::MarbeloStart();
    M::MarbeloStart();
    EXPECT_EQ(store.GetInt("QVStartNum", -1), 2);

    // The field is set directly and reaches the store only through the save call.
    M::IsLoveIt = 1;
    M::SaveIsLoveIt();
    EXPECT_EQ(store.GetInt("IsLoveIt", -1), 1);
}

TEST_F(ProgressTest, FirstOperationSetsUpFromTheFacilities) {
    // There is no Load() here. The facilities are only registered, and the first operation must
    // set the model up from them before it adds the coins.
    platform::GetFacilities().store = &store;
    platform::GetFacilities().resources = resources.get();
    platform::GetFacilities().clock = &clock;
    EXPECT_FALSE(M::IsSetUp());
    M::AddCoin(5);
    EXPECT_TRUE(M::IsSetUp());
    EXPECT_EQ(M::CurrentCoin, 5);
    EXPECT_EQ(store.GetInt("CurrentCoin", 0), 5);
    // A key that only loading writes shows that the whole first load ran, not just the coin
    // change.
    EXPECT_TRUE(store.HasKey("FirstOpenTimeV2"));
}

// The start loads twice (set-up, then the game scene's first loading sequence): a value it
// cannot use is named once, and again only by a new set-up.
TEST_F(ProgressTest, ValueNotUsedAsStoredIsLoggedOncePerSetUp) {
    // 99 is past the last animal index and is cut to 12. The timer list is broken JSON, so the
    // whole list is replaced.
    store.SetInt("CurrentAnimalIndex", 99);
    store.SetString("GuajiTimeLst", "[0.0,");
    std::vector<std::string> log;
    // The sink writes into a local vector by reference, so it must be removed before the test
    // ends.
    platform::SetLogSink([&log](std::string_view line) { log.emplace_back(line); });
    Load();
    // The second load finds the same two bad values, since replacing them did not repair the
    // store, but it adds no lines.
    M::loadOrInit();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "[progress] stored CurrentAnimalIndex = 99 cannot be used; the game uses 12",
                       "[progress] stored GuajiTimeLst = \"[0.0,\" cannot be used; the game uses [0.0,0.0,0.0]"}));
    Load();
    platform::SetLogSink(nullptr);
    // Two lines from the first set-up and two from the second.
    EXPECT_EQ(log.size(), 4u);
}

// The loaded value of the field a stored key feeds, in the key's stored form.
std::string loadedValue(const std::string& key) {
    // The map is built once, but its functions read the model when called, so each row sees the
    // values of its own load.
    static const std::map<std::string, std::function<std::string()>> fields = {
        {"CurrentAnimalIndex", [] { return std::to_string(M::CurrentAnimalIndex); }},
        {"CurrentZooIndex", [] { return std::to_string(M::CurrentZooIndex); }},
        {"CurrentStarLevel", [] { return std::to_string(M::CurrentStarLevel); }},
        {"CurrentStage", [] { return std::to_string(M::CurrentStage); }},
        {"CurrentStageType", [] { return std::to_string(M::CurrentStageType); }},
        {"CurrentCoin", [] { return std::to_string(M::CurrentCoin); }},
        {"CurrentStar", [] { return std::to_string(M::CurrentStar); }},
        {"CurrentAnimalPercent", [] { return std::to_string(M::CurrentAnimalPercent); }},
        {"SignNum", [] { return std::to_string(M::SignNum); }},
        {"QVStartNum", [] { return std::to_string(M::QVStartNum); }},
        {"IsMusicOn", [] { return std::to_string(M::IsMusicOn); }},
        {"IsVibrated", [] { return std::to_string(M::IsVibrated); }},
        {"CurrentSkinId", [] { return std::to_string(M::CurrentSkinId); }},
        {"StartBallNum", [] { return std::to_string(M::StartBallNum); }},
        {"ModelTypeIdLst", [] { return IntListToJson(M::ModelTypeIdLst); }},
        {"SkinOwnedLst", [] { return IntListToJson(M::SkinOwnedLst); }},
        {"ZooLevelDic", [] { return ZooLevelMapToJson(M::ZooLevelDic); }},
        {"GuajiTimeLst", [] { return DoubleListToJson(M::GuajiTimeLst); }},
        {"FirstOutLst", [] { return M::FirstOutLst ? IntListToJson(*M::FirstOutLst) : "no list (made when first needed)"; }},
        {"LastSignTimeV2", [] { return DateTimeToJson(M::LastSignTime); }},
        {"FirstOpenTimeV2", [] { return DateTimeToJson(M::FirstOpenTime); }},
    };
    // at() throws for a key that is not listed, so a new row needs its field added to the map
    // above.
    return fields.at(key)();
}

// Damaged or hand-edited values: each loads to the value of its row (a value not used as
// stored is named in the log with what replaced it), and every table index the record reads
// stays inside its table.
TEST_F(ProgressTest, DamagedStoreTable) {
    // A row gives its stored value in one of three forms: an int, a text or another kind. The
    // loaded text serves twice, as the expected field and as the replacement named in the log
    // line, so the two cannot drift apart.
    struct Case {
        const char* key;
        std::optional<int> intValue;
        const char* text;
        std::string loaded;  // the field after the load, in the key's stored form
        bool replaced;       // the load says so in the log
        const char* other = nullptr;  // instead of an int or a text: a value of another kind, as the store shows it
    };
    // The replacements are the first-start values at the fixture's time; a change of the sample
    // clock must be followed here.
    const std::string shapes = "[6,5,1,4,3,2,0,7]", yesterday = R"("2026-12-17T00:00:00+01:00")";
    const std::string now = R"("2026-12-18T09:41:07.5242311+01:00")", noTimers = "[0.0,0.0,0.0]";
    const std::string noList = "no list (made when first needed)";
    // Numbers are either cut to their range (animal index 99 gives 12, -3 gives 0) or replaced by
    // the default (ball number 13 gives 10). Lists are repaired where possible: [0,3,3,12,-1]
    // loses the duplicate and the unknown skins and gives [0,3], while [5e90,12.5] loses only its
    // first timer. Zoo 1 stored as [5] becomes [2,0], cut to the top level of 2 with the missing
    // level taken as 0. Broken JSON, or one wrong key in the zoo map, drops the whole value.
    const Case cases[] = {
        {"CurrentAnimalIndex", 99, nullptr, "12", true},
        {"CurrentAnimalIndex", -3, nullptr, "0", true},
        {"CurrentAnimalIndex", INT_MAX, nullptr, "12", true},
        {"CurrentZooIndex", 99, nullptr, "12", true},
        {"CurrentZooIndex", -3, nullptr, "0", true},
        {"CurrentZooIndex", INT_MAX, nullptr, "12", true},
        {"CurrentStarLevel", 99, nullptr, "12", true},
        {"CurrentStarLevel", -3, nullptr, "0", true},
        {"CurrentStage", 0, nullptr, "1", true},
        {"CurrentStage", -7, nullptr, "1", true},
        {"CurrentStage", INT_MAX, nullptr, std::to_string(INT_MAX), false},
        {"CurrentStageType", 0, nullptr, "1", true},   // stage 1: a normal stage
        {"CurrentStageType", 42, nullptr, "1", true},
        {"CurrentCoin", INT_MAX, nullptr, std::to_string(INT_MAX), false},
        {"CurrentCoin", INT_MIN, nullptr, std::to_string(INT_MIN), false},
        {"CurrentStar", INT_MAX, nullptr, std::to_string(INT_MAX), false},
        {"CurrentAnimalPercent", INT_MAX, nullptr, "100", true},
        {"CurrentAnimalPercent", -50, nullptr, "0", true},
        {"CurrentAnimalPercent", 703, nullptr, "100", true},
        {"CurrentAnimalPercent", 999, nullptr, "100", true},
        {"CurrentAnimalPercent", 100, nullptr, "100", false},
        {"SignNum", 99, nullptr, "0", true},
        {"SignNum", 25, nullptr, "0", true},
        {"SignNum", -3, nullptr, "0", true},
        {"SignNum", 7, nullptr, "7", false},
        {"IsMusicOn", 105, nullptr, "1", true},
        {"IsMusicOn", 0, nullptr, "0", false},
        {"IsVibrated", 2, nullptr, "1", true},
        {"IsVibrated", -1, nullptr, "1", true},
        {"CurrentSkinId", 100, nullptr, "0", true},
        {"CurrentSkinId", 3, nullptr, "0", true},  // a skin that exists but is not owned
        {"StartBallNum", -7, nullptr, "10", true},
        {"StartBallNum", 13, nullptr, "10", true},
        {"StartBallNum", 15, nullptr, "15", false},
        // Values of a kind the game never stores: present, so they are named, not taken for absent.
        {"CurrentStage", std::nullopt, nullptr, "1", true, "1099511627776"},
        {"CurrentStage", std::nullopt, nullptr, "1", true, "3.7"},
        {"CurrentStage", std::nullopt, nullptr, "1", true, "NULL"},
        {"CurrentStage", std::nullopt, nullptr, "1", true, "a blob of 4 bytes"},
        {"SkinOwnedLst", std::nullopt, nullptr, "[0]", true, "NULL"},
        {"QVStartNum", INT_MAX, nullptr, std::to_string(INT_MAX), false},
        {"CurrentStage", std::nullopt, "seven", "1", true},  // an int key holding a text
        {"IsMusicOn", std::nullopt, "", "1", true},          // even an empty one
        {"ModelTypeIdLst", std::nullopt, "[]", shapes, true},
        {"ModelTypeIdLst", std::nullopt, "[99]", shapes, true},
        {"ModelTypeIdLst", std::nullopt, "[6,5,21]", shapes, true},
        {"ModelTypeIdLst", std::nullopt, "[-1,0]", shapes, true},
        {"ModelTypeIdLst", std::nullopt, "[6,5,1", shapes, true},
        {"ModelTypeIdLst", 6, nullptr, shapes, true},  // a JSON key holding an int
        {"ModelTypeIdLst", std::nullopt, "[7, 0]", "[7,0]", false},
        {"SkinOwnedLst", std::nullopt, "{\"0\":1}", "[0]", true},
        {"SkinOwnedLst", std::nullopt, "[0,99999999999]", "[0]", true},
        {"SkinOwnedLst", std::nullopt, "[2,5]", "[0,2,5]", true},  // skin 0 is owned from the start
        {"SkinOwnedLst", std::nullopt, "[0,3,3,12,-1]", "[0,3]", true},
        {"SkinOwnedLst", std::nullopt, "[0,8,4]", "[0,8,4]", false},
        {"ZooLevelDic", std::nullopt, "[1,2]", "{}", true},
        {"ZooLevelDic", std::nullopt, "{\"0\":[1,1],\"x\":[2,2]}", "{}", true},
        // (Zoo 0 is the zoo to build next here: one stored as built would have its build finished.)
        {"ZooLevelDic", std::nullopt, "{\"1\":[5],\"0\":[-4,-4],\"2\":[1,2,3,4]}", R"({"0":[0,0],"1":[2,0],"2":[1,2]})", true},
        {"ZooLevelDic", std::nullopt, "{\"1\":[9,9]}", R"({"1":[2,2]})", true},  // above the zoo's top
        {"ZooLevelDic", std::nullopt, "{\"1\":[2,2]}", R"({"1":[2,2]})", false},
        {"ZooLevelDic", std::nullopt, "{\"0\":[1e40,1]}", "{}", true},
        {"ZooLevelDic", std::nullopt, "{ \"2\": [1, 1], \"10\": [3, 2] }", R"({"2":[1,1],"10":[3,2]})", false},
        {"GuajiTimeLst", std::nullopt, "[\"soon\"]", noTimers, true},
        {"GuajiTimeLst", std::nullopt, "[1e308,-1e308]", noTimers, true},
        {"GuajiTimeLst", std::nullopt, "[5e90,12.5]", "[0.0,12.5,0.0]", true},
        {"GuajiTimeLst", std::nullopt, "[12.5,1e9]", "[12.5,1000000000.0,0.0]", false},  // later than now
        {"GuajiTimeLst", std::nullopt, "[0.0,", noTimers, true},
        {"FirstOutLst", std::nullopt, "[1,", noList, true},
        {"FirstOutLst", std::nullopt, "{}", noList, true},
        {"LastSignTimeV2", std::nullopt, "\"yesterday\"", yesterday, true},
        {"LastSignTimeV2", std::nullopt, "2026-12-17T00:00:00+01:00", yesterday, true},
        {"FirstOpenTimeV2", std::nullopt, "\"2026-12-17T00:00", now, true},
        {"FirstOpenTimeV2", std::nullopt, "\"9999-99-99T99:99:99+99:99\"", now, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + (c.other ? c.other : c.text ? c.text : std::to_string(*c.intValue)));
        M::ResetForTests();
        store = RecordingStore();
        // This must come before the row's own value, so that a row for this same key overwrites
        // it.
        store.SetInt("CurrentAnimalPercent", 100);  // so stage changes also reach the animal rules
        if (c.other)
            store.SetOther(c.key, c.other);
        else if (c.intValue)
            store.SetInt(c.key, *c.intValue);
        else
            store.SetString(c.key, c.text);
        store.writes.clear();
        std::vector<std::string> log;
        platform::SetLogSink([&log](std::string_view line) { log.emplace_back(line); });
        Load();
        // The sink is removed right after the load, so lines logged by the operations below do not
        // count against the expected log.
        platform::SetLogSink(nullptr);

        EXPECT_EQ(loadedValue(c.key), c.loaded);
        // The log shows an int bare, a text as a quoted and escaped JSON string, and another kind
        // with a note saying what it is not.
        std::string shown = c.other      ? std::string(c.other) + " (neither a 32-bit int nor a text)"
                            : c.intValue ? std::to_string(*c.intValue)
                                         : nlohmann::json(c.text).dump();
        // A value used as stored must leave the log empty, so the comparison also catches needless
        // warnings.
        std::vector<std::string> expectedLog;
        if (c.replaced)
            expectedLog.push_back("[progress] stored " + std::string(c.key) + " = " + shown +
                                  " cannot be used; the game uses " + c.loaded);
        EXPECT_EQ(log, expectedLog);

        // From here on the checks are the same for all rows: whichever key was damaged, each index
        // must lie within its table, here 0 to 12.
        EXPECT_GE(M::CurrentAnimalIndex, 0);
        EXPECT_LE(M::CurrentAnimalIndex, 12);
        EXPECT_GE(M::CurrentZooIndex, 0);
        EXPECT_LE(M::CurrentZooIndex, 12);
        EXPECT_GE(M::CurrentStarLevel, 0);
        EXPECT_LE(M::CurrentStarLevel, 12);
        EXPECT_GE(M::CurrentStage, 1);
        EXPECT_TRUE(M::IsNormalStage() || M::IsBossStage() || M::IsAnimalStage());
        // Stages take their shape from the head of this list, so going on with an empty one would
        // make no sense; the test stops instead.
        ASSERT_FALSE(M::ModelTypeIdLst.empty());
        for (int shape : M::ModelTypeIdLst) EXPECT_TRUE(shape >= 0 && shape < ShapeModelTypeCount);
        for (auto& [zoo, levels] : M::ZooLevelDic) EXPECT_TRUE(levels[0] >= 0 && levels[1] >= 0);
        // The idle timers are read by zoo index, so there must be at least one for each zoo in the
        // table.
        EXPECT_GE(M::GuajiTimeLst.size(), M::ZooLvDataLst.size());

        // Every operation that reads a table by a stored index.
        EXPECT_NE(M::GetCurrentAnimalId(), 0);
        EXPECT_TRUE(M::GetCurrentAnimalGo().has_value());
        M::IsZooLstCanCollect();
        M::IsZooLstCanBuy();
        M::IsZooLstCanVideo();
        // The scans are also asked about area -1, which must be handled like the others.
        for (int area = -1; area <= 2; ++area) {
            M::IsZooLstCanCollectByScene(area);
            M::IsZooLstCanBuyByScene(area);
            M::IsZooLstCanVideoByScene(area);
        }
        EXPECT_LE(M::ZooLevelDic.size(), 16u);  // scans stay within the zoos
        // In the rows that load INT_MAX or INT_MIN, these amounts take the sums to the limits of
        // int. The balances are not compared; the calls only have to return.
        M::AddStar(10);
        M::AddStar(INT_MAX);
        M::AddCoin(INT_MAX);
        M::AddCoin(INT_MIN);
        M::SignFresh();
        // One sign-in from any loaded count gives a day of the week from 1 to 7.
        EXPECT_TRUE(M::SignNum >= 1 && M::SignNum <= 7);
        EXPECT_TRUE(M::IsAreadySign());
        M::IsAreadySign();
        M::GetStartBallNumCurrent();
        M::GetOrignColorIdLst();
        M::FreshGuajiTime(0);
        M::CalGuajiTimeByIndex(0);
        // Index 12 is a possible zoo index but lies beyond the three timers of the fixture's
        // table.
        M::CalGuajiTimeByIndex(12);
        M::IsFirstOut(0);
        // Several rounds let the stage type, the shape cycle and the animal index move on from the
        // loaded values, not just take one step.
        for (int i = 0; i < 5; ++i) {
            M::FailToAnimalStage();
            M::NextLevel();
            // Exactly one side may hold: either the shape is the animal, or the stage is a normal
            // or boss one.
            EXPECT_NE(M::CurrentModelType == ModelType::Animal, M::IsNormalStage() || M::IsBossStage());
            for (int shape : M::ModelTypeIdLst) EXPECT_TRUE(shape >= 0 && shape < ShapeModelTypeCount);
        }
        M::GetNextAnimalId();
        // The upper bound must hold after the stages have moved on, not only after loading.
        EXPECT_LE(M::CurrentAnimalIndex, 12);
        M::MarbeloStart();
        M::NextZooIndex();
        M::SaveZooLevelDic();
    }
}
