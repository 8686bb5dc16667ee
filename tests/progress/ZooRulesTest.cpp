#include "ProgressFixture.hpp"

using namespace progress;  // the stored forms and table readers

using M = ApplicationModel;
using platform::LocalDateTime;

namespace {

// The zoo state a query case starts from; levels are {zoo level, animal level} by zoo.
struct ZooState {
    int zooIndex = 0;
    int animalIndex = 0;
    int starLevel = 0;
    int coin = 0;
    ZooLevelMap levels;
    std::vector<double> secondsLeft;  // per zoo: idle seconds still to run; empty = timers never started
};

void apply(const ZooState& s) {
    M::CurrentZooIndex = s.zooIndex;
    M::CurrentAnimalIndex = s.animalIndex;
    M::CurrentStarLevel = s.starLevel;
    M::CurrentCoin = s.coin;
    M::ZooLevelDic = s.levels;
    for (size_t z = 0; z < s.secondsLeft.size(); ++z)
        M::GuajiTimeLst[z] = M::GetTotalSecondsNow() - (7200.0 - s.secondsLeft[z]);
}

}  // namespace

TEST_F(ProgressTest, FreshInstallPicksNoZoo) {
    Load();
    M::SetRewardReadyQuery([](const std::string&, const std::string&) { return true; });
    EXPECT_EQ(M::IsZooLstCanCollect(), -1);
    EXPECT_EQ(M::IsZooLstCanBuy(), -1);
    EXPECT_EQ(M::IsZooLstCanVideo(), -1);
    EXPECT_EQ(M::IsZooLstCanCollectByScene(0), -1);
    EXPECT_EQ(M::IsZooLstCanBuyByScene(0), -1);
    EXPECT_EQ(M::IsZooLstCanVideoByScene(0), -1);
}

TEST_F(ProgressTest, CollectQuery) {
    struct Case { const char* name; ZooState state; int expected; };
    const std::vector<Case> cases = {
        {"1.5 s left counts as ready", {1, 1, 0, 0, {{0, {1, 1}}}, {1.5}}, 0},
        {"2.5 s left is not ready", {1, 1, 0, 0, {{0, {1, 1}}}, {2.5}}, -1},
        {"a timer never started is ready", {1, 1, 0, 0, {{0, {1, 1}}}, {}}, 0},
        {"an unbuilt zoo has no income", {0, 1, 0, 0, {{0, {0, 0}}}, {0.0}}, -1},
        {"a locked zoo has no income", {1, 0, 0, 0, {{0, {1, 1}}}, {0.0}}, -1},
        {"the highest ready zoo wins", {2, 2, 0, 0, {{0, {1, 1}}, {1, {2, 1}}}, {0.0, 0.0}}, 1},
        {"a filling zoo is passed over", {2, 2, 0, 0, {{0, {1, 1}}, {1, {2, 1}}}, {0.0, 100.0}}, 0},
        {"zoos above the current one are not scanned", {0, 3, 0, 0, {{1, {1, 1}}}, {0.0, 0.0}}, -1},
    };
    for (const Case& c : cases) {
        Load();
        apply(c.state);
        EXPECT_EQ(M::IsZooLstCanCollect(), c.expected) << c.name;
    }
}

TEST_F(ProgressTest, BuyQuery) {
    struct Case { const char* name; ZooState state; int expected; };
    const std::vector<Case> cases = {
        {"a balance equal to the build price does not count", {0, 1, 0, 100, {}, {}}, -1},
        {"one coin more does", {0, 1, 0, 101, {}, {}}, 0},
        {"the animal must be collected", {0, 0, 0, 5000, {}, {}}, -1},
        {"the star level gates the build", {1, 2, 0, 5000, {{0, {3, 1}}}, {}}, -1},
        {"with the star level it passes", {1, 2, 1, 5000, {{0, {3, 1}}}, {}}, 1},
        {"an upgrade of a built zoo", {1, 2, 0, 201, {{0, {1, 1}}}, {}}, 0},
        {"a zoo at its top level is never bought", {1, 1, 5, 999999999, {{0, {3, 1}}}, {}}, -1},
        {"the highest affordable zoo wins", {2, 3, 2, 250, {{0, {1, 1}}, {1, {1, 1}}}, {}}, 2},
        {"after the last zoo, index 3 has no data", {3, 3, 12, 0, {{0, {3, 5}}, {1, {2, 2}}, {2, {4, 6}}}, {}}, -1},
    };
    for (const Case& c : cases) {
        Load();
        apply(c.state);
        EXPECT_EQ(M::IsZooLstCanBuy(), c.expected) << c.name;
    }
}

TEST_F(ProgressTest, VideoQuery) {
    struct Case { const char* name; ZooState state; bool videoReady; int expected; };
    const std::vector<Case> cases = {
        {"the first animal upgrade is free", {1, 1, 0, 0, {{0, {1, 1}}}, {}}, false, 0},
        {"later ones need a video", {1, 1, 0, 0, {{0, {1, 2}}}, {}}, false, -1},
        {"with a video ready", {1, 1, 0, 0, {{0, {1, 2}}}, {}}, true, 0},
        {"not at the top of animalLv", {2, 2, 0, 0, {{1, {1, 2}}}, {}}, true, -1},
        {"an unbuilt zoo has no animals", {0, 1, 0, 0, {}, {}}, true, -1},
        {"the animal must be collected", {1, 0, 0, 0, {{0, {1, 1}}}, {}}, true, -1},
        {"not limited by the star level", {2, 3, 0, 0, {{0, {1, 5}}, {2, {1, 3}}}, {}}, true, 2},
    };
    for (const Case& c : cases) {
        Load();
        std::vector<std::string> asked;
        M::SetRewardReadyQuery([&](const std::string& position, const std::string& gameType) {
            asked.push_back(position + "/" + gameType);
            return c.videoReady;
        });
        apply(c.state);
        EXPECT_EQ(M::IsZooLstCanVideo(), c.expected) << c.name;
        for (const std::string& a : asked) EXPECT_EQ(a, "mute/default");
    }
    M::SetRewardReadyQuery({});  // no video service: no video is ready
    Load();
    apply({1, 1, 0, 0, {{0, {1, 2}}}, {}});
    EXPECT_EQ(M::IsZooLstCanVideo(), -1);
}

TEST_F(ProgressTest, AreaQueriesScanOnlyTheirSixZoos) {
    UseShippedContent();
    Load();
    ZooLevelMap built;
    for (int z = 0; z < 8; ++z) built[z] = {1, 1};
    ZooState state{8, 12, 12, 100000, built, std::vector<double>(8, 100.0)};
    state.secondsLeft[2] = 0.0;
    state.secondsLeft[7] = 0.0;
    apply(state);
    M::SetRewardReadyQuery([](const std::string&, const std::string&) { return false; });
    struct Case { int area; int collect, buy, video; };
    const Case cases[] = {{0, 2, 5, 5}, {1, 7, 8, 7}, {2, -1, -1, -1}, {-1, -1, -1, -1}, {1000000000, -1, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(M::IsZooLstCanCollectByScene(c.area), c.collect) << c.area;
        EXPECT_EQ(M::IsZooLstCanBuyByScene(c.area), c.buy) << c.area;
        EXPECT_EQ(M::IsZooLstCanVideoByScene(c.area), c.video) << c.area;
    }
    // Area 1 while the current zoo is still in area 0: nothing to scan.
    M::CurrentZooIndex = 3;
    EXPECT_EQ(M::IsZooLstCanBuyByScene(1), -1);
    EXPECT_EQ(M::IsZooLstCanCollectByScene(1), -1);
}

TEST_F(ProgressTest, ScanReadsUnknownZoosAsUnbuilt) {
    Load();
    M::CurrentZooIndex = 3;
    M::IsZooLstCanBuy();
    EXPECT_EQ(M::ZooLevelDic.size(), 4u);  // entries 0..3 made in memory
    EXPECT_FALSE(store.HasKey("ZooLevelDic"));
    M::GetZooLevelByIndex(1)[0] = 2;  // the enclosure's level setter
    M::SaveZooLevelDic();
    EXPECT_EQ(store.GetString("ZooLevelDic", ""), R"({"0":[0,0],"1":[2,0],"2":[0,0],"3":[0,0]})");

    // An index set far past the zoos scans from the zoo count, not from the index.
    M::CurrentZooIndex = 100000000;
    M::IsZooLstCanCollect();
    EXPECT_LE(M::ZooLevelDic.size(), M::AnimalIdLst.size() + 1);
}

TEST_F(ProgressTest, LevelTables) {
    Load();
    struct Case { int zoo, level, maxZoo, maxAnimal, cost; };
    const Case cases[] = {
        {0, 0, 3, 5, 100},         {0, 2, 3, 5, 300},         {0, 3, 3, 5, 999999999},
        {0, -1, 3, 5, 999999999},  {1, 1, 2, 2, 2000},        {2, 3, 4, 6, 80},
        {3, 0, 0, 0, 0},           {-1, 0, 0, 0, 0},          {12, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(M::GetMaxLevel(c.zoo, 0), c.maxZoo) << c.zoo;
        EXPECT_EQ(M::GetMaxLevel(c.zoo, 1), c.maxAnimal) << c.zoo;
        EXPECT_EQ(M::GetMaxLevel(c.zoo, 2), 0);
        EXPECT_EQ(M::GetLevelCoinCost(c.zoo, c.level), c.cost) << c.zoo << " " << c.level;
    }
}

TEST_F(ProgressTest, ZooClockFollowsTheLocalWallClock) {
    struct Case { LocalDateTime time; double seconds; };
    const Case cases[] = {
        {LocalDateTime::FromLocal(2020, 1, 1, 0, 0, 0, 0, 0), 0.0},
        {LocalDateTime::FromLocal(2020, 1, 1, 0, 0, 0, 0, 540), 0.0},  // no zone conversion
        {LocalDateTime::FromLocal(2020, 1, 2, 0, 0, 1, 5000000, -300), 86401.5},
        {LocalDateTime::FromLocal(2019, 12, 31, 23, 0, 0, 0, 0), -3600.0},
        {SampleNow(), 219750067.5242311},
    };
    Load();
    for (const Case& c : cases) {
        clock.Set(c.time);
        EXPECT_DOUBLE_EQ(M::GetTotalSecondsNow(), c.seconds);
    }
    // The same moment in a zone one hour further east reads one hour later.
    clock.Set(SampleNow().WithOffset(120));
    EXPECT_DOUBLE_EQ(M::GetTotalSecondsNow(), 219750067.5242311 + 3600.0);
}

TEST_F(ProgressTest, IdleTimers) {
    Load();
    M::FreshGuajiTime(0);
    EXPECT_EQ(store.GetString("GuajiTimeLst", ""), "[219750067.5242311,0.0,0.0]");
    EXPECT_FLOAT_EQ(M::CalGuajiTimeByIndex(0), 7200.0f);
    clock.Advance(3600.0);
    EXPECT_FLOAT_EQ(M::CalGuajiTimeByIndex(0), 3600.0f);
    clock.Advance(8000.0);
    EXPECT_FLOAT_EQ(M::CalGuajiTimeByIndex(0), 0.0f);
    EXPECT_FLOAT_EQ(M::CalGuajiTimeByIndex(1), 0.0f);  // never started: ready

    // The clock set back an hour before the timer's start: the timer restarts.
    M::FreshGuajiTime(0);
    store.writes.clear();
    clock.Advance(-3600.0);
    EXPECT_FLOAT_EQ(M::CalGuajiTimeByIndex(0), 7200.0f);
    EXPECT_EQ(store.writes, (std::vector<std::string>{"GuajiTimeLst"}));
    EXPECT_DOUBLE_EQ(M::GuajiTimeLst[0], M::GetTotalSecondsNow());

    // A zoo without a timer entry: nothing written, never ready.
    store.writes.clear();
    M::FreshGuajiTime(5);
    M::FreshGuajiTime(-1);
    EXPECT_TRUE(store.writes.empty());
    EXPECT_FLOAT_EQ(M::CalGuajiTimeByIndex(5), 7200.0f);
}

TEST_F(ProgressTest, NextZooIndexLetsTheDriverReReadThenStores) {
    Load();
    std::vector<int> reread;
    std::vector<int> storedAtReread;
    M::SetReSetZooHandler([&](int zoo) {
        reread.push_back(zoo);
        EXPECT_EQ(M::CurrentZooIndex, zoo);
        storedAtReread.push_back(store.GetInt("CurrentZooIndex", -1));
    });
    M::NextZooIndex();
    EXPECT_EQ(store.GetInt("CurrentZooIndex", -1), 1);
    M::NextZooIndex();
    EXPECT_EQ(M::CurrentZooIndex, 2);
    EXPECT_EQ(reread, (std::vector<int>{1, 2}));
    EXPECT_EQ(storedAtReread, (std::vector<int>{-1, 1}));  // the re-read comes before the write
    M::SetReSetZooHandler({});
    M::NextZooIndex();  // no zoo scene: only stored
    EXPECT_EQ(store.GetInt("CurrentZooIndex", -1), 3);
}

// The enclosure keeps the reference GetZooLevelByIndex gave it while the game scene's first
// loading sequence loads again: it must still be the zoo's live entry, never freed memory.
TEST_F(ProgressTest, ZooLevelReferenceSurvivesAReload) {
    store.SetString("ZooLevelDic", R"({"0":[2,1]})");
    Load();
    std::array<int, 2>& saved = M::GetZooLevelByIndex(0);
    std::array<int, 2>& unsaved = M::GetZooLevelByIndex(5);  // asked for, never saved
    unsaved[0] = 3;
    store.SetString("ZooLevelDic", R"({"0":[3,2],"7":[1,0]})");  // the store moved on meanwhile
    M::loadOrInit();
    EXPECT_EQ(saved, (std::array<int, 2>{3, 2}));
    EXPECT_EQ(unsaved, (std::array<int, 2>{0, 0}));  // not stored: reads as a zoo without an entry
    EXPECT_EQ(&saved, &M::GetZooLevelByIndex(0));
    EXPECT_EQ(&unsaved, &M::GetZooLevelByIndex(5));
    EXPECT_EQ(M::GetZooLevelByIndex(7), (std::array<int, 2>{1, 0}));

    store.SetString("ZooLevelDic", "{}");
    M::loadOrInit();  // every entry the map held would be freed by a plain assignment
    saved[1] = 3;     // the level setter writes through the reference
    M::SaveZooLevelDic();
    EXPECT_EQ(store.GetString("ZooLevelDic", ""), R"({"0":[0,3],"5":[0,0],"7":[0,0]})");
}

// A game killed while a build's stars flew stored the zoo's level 1 but not the rest of the
// build: the next load finishes it, so the zoo chain never stays on a built zoo.
TEST_F(ProgressTest, LoadFinishesABuildCutShortByAKill) {
    using Keys = std::vector<std::string>;
    struct Case {
        const char* name;
        int zooIndex;
        const char* levels;
        int zooIndexAfter;
        std::array<int, 2> currentAfter;  // levels of the zoo that was current at load
        Keys writes;                      // after the zoo table's own
    };
    const std::vector<Case> cases = {
        {"first build cut short", 0, R"({"0":[1,0]})", 1, {1, 1}, {"GuajiTimeLst", "ZooLevelDic", "CurrentZooIndex"}},
        {"later build cut short", 1, R"({"0":[3,2],"1":[1,0]})", 2, {1, 1},
         {"GuajiTimeLst", "ZooLevelDic", "CurrentZooIndex"}},
        {"an animal already there is kept", 0, R"({"0":[2,3]})", 1, {2, 3},
         {"GuajiTimeLst", "ZooLevelDic", "CurrentZooIndex"}},
        {"the current zoo unbuilt", 1, R"({"0":[3,1],"1":[0,0]})", 1, {0, 0}, {}},
        {"no entry for the current zoo", 1, R"({"0":[3,1]})", 1, {0, 0}, {}},
        {"every zoo built", 3, R"({"0":[3,5],"1":[2,2],"2":[4,6]})", 3, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const platform::StoredValue& stored : store.All()) store.DeleteKey(stored.key);
        store.SetInt("CurrentZooIndex", c.zooIndex);
        store.SetInt("CurrentAnimalIndex", 3);
        store.SetString("ZooLevelDic", c.levels);
        store.writes.clear();
        store.batches = 0;
        Load();
        Keys expected{"ModelTypeIdLst", "ZooLvDataLst", "FirstOpenTimeV2", "LastSignTimeV2"};  // a first start's
        expected.insert(expected.end(), c.writes.begin(), c.writes.end());
        EXPECT_EQ(store.writes, expected);
        EXPECT_EQ(store.batches, 1) << "the finished build is kept with the load, all or nothing";
        EXPECT_EQ(M::CurrentZooIndex, c.zooIndexAfter);
        EXPECT_EQ(store.GetInt("CurrentZooIndex", -1), c.zooIndexAfter);
        if (c.zooIndex < 3) {
            EXPECT_EQ(M::GetZooLevelByIndex(c.zooIndex), c.currentAfter);
            const bool finished = c.zooIndexAfter != c.zooIndex;
            EXPECT_EQ(M::GuajiTimeLst[size_t(c.zooIndex)], finished ? M::GetTotalSecondsNow() : 0.0);
            if (finished) {
                EXPECT_FLOAT_EQ(M::CalGuajiTimeByIndex(c.zooIndex), 7200.0f);
            }
        }
        // A second load finds nothing left to finish.
        store.writes.clear();
        M::loadOrInit();
        EXPECT_EQ(store.writes, Keys{"ZooLvDataLst"});
    }
}
