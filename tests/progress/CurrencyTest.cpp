/*
 * Checks how coins, stars, skins and the daily sign-in change the progress record and what each
 * change leaves in the store. A test loads the model, runs operations of ApplicationModel, then
 * compares its static fields, the stored keys and, through EventLog, the order of events, writes
 * and user properties. Load() writes keys itself, so a test that compares writes clears them or
 * creates the log after loading. The model's fields are static and outlive a case, so the table
 * tests reset them and replace the store before each row.
 */
#include "ProgressFixture.hpp"
#include "events/EventManager.hpp"
#include "platform/frame/ProcessRecords.hpp"

using M = ApplicationModel;
using platform::LocalDateTime;

namespace {

// Records hub events as "name:value" and, in `trace`, the same events among the store's
// writes ("write:KEY") and the analytics user properties ("property:NAME=VALUE") in the order
// they happened.
struct EventLog {
    std::vector<std::string> events;
    std::vector<std::string> trace;

    // The store and the analytics get a pointer to this object's own trace and append to it
    // themselves, which is what puts writes, properties and events into one sequence.
    EventLog(RecordingStore& store, RecordingAnalytics& analytics) : store_(store), analytics_(analytics) {
        store.trace = &trace;
        analytics.trace = &trace;
        EventManager& hub = EventManager::Instance();
        hub.onCoinChange.Subscribe([this](int v) { note("coin:" + std::to_string(v)); });
        hub.onStarChange.Subscribe([this](int v) { note("star:" + std::to_string(v)); });
        hub.onStarLevelChange.Subscribe([this](int v) { note("level:" + std::to_string(v)); });
        hub.onSkinChange.Subscribe([this](int v) { note("skin:" + std::to_string(v)); });
    }
    // The store and the analytics outlive the log, so their pointers into it are taken back here.
    ~EventLog() {
        store_.trace = nullptr;
        analytics_.trace = nullptr;
    }

private:
    void note(const std::string& event) {
        events.push_back(event);
        trace.push_back(event);
    }
    RecordingStore& store_;
    RecordingAnalytics& analytics_;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(ProgressTest, AddCoinRaisesTheNewBalanceThenStoresIt) {
    Load();
    EventLog log(store, analytics);
    M::AddCoin(150);
    M::AddCoin(-100);
    EXPECT_EQ(M::CurrentCoin, 50);
    EXPECT_EQ(log.events, (Strings{"coin:150", "coin:50"}));
    EXPECT_EQ(log.trace, (Strings{"coin:150", "write:CurrentCoin", "coin:50", "write:CurrentCoin"}));
    // 50 - 80 is stored as -30.
    M::AddCoin(-80);  // no lower bound here: spenders check first
    EXPECT_EQ(store.GetInt("CurrentCoin", 0), -30);
}

TEST_F(ProgressTest, AddStarTable) {
    struct Case {
        const char* name;
        int level, star, add;
        int endLevel, endStar;
        Strings events;
        Strings properties;
        bool writesLevel;
    };
    // A rise happens when star + add reaches the level's threshold, and the threshold is then
    // taken off. In the example rise 40 + 30 = 70 reaches 50: the bar is first shown full
    // (star:50), then level 1, then the remaining 20. At level 12 the bar still empties, 24990 +
    // 20 - 25000 = 10, but the level stays and is not written.
    const std::vector<Case> cases = {
        {"below the threshold", 0, 10, 30, 0, 40, {"star:40"}, {}, false},
        {"the example rise", 0, 40, 30, 1, 20, {"star:50", "level:1", "star:20"}, {"zoo_star_level=1"}, true},
        {"exactly the threshold", 1, 100, 50, 2, 0, {"star:150", "level:2", "star:0"}, {"zoo_star_level=2"}, true},
        {"one rise per call", 0, 0, 1000, 1, 950, {"star:50", "level:1", "star:950"}, {"zoo_star_level=1"}, true},
        {"zero at the threshold rises", 1, 950, 0, 2, 800, {"star:150", "level:2", "star:800"}, {"zoo_star_level=2"}, true},
        {"last level wraps", 12, 24990, 20, 12, 10, {"star:25000", "star:10"}, {}, false},
        {"rise into the last level", 11, 14999, 1, 12, 0, {"star:15000", "level:12", "star:0"}, {"zoo_star_level=12"}, true},
        {"negative stars", 2, 100, -150, 2, -50, {"star:-50"}, {}, false},
    };
    // Where the user property and the writes fall among the events: each key is written right
    // after the event that shows its new value, and the user property goes out once both keys
    // are kept (one transaction).
    auto expectedTrace = [](const Case& c) {
        Strings trace;
        if (c.writesLevel) {
            trace = {c.events[0], c.events[1], "write:CurrentStarLevel", c.events[2]};
        } else {
            trace = c.events;
        }
        trace.push_back("write:CurrentStar");
        if (c.writesLevel) trace.push_back("property:" + c.properties[0]);
        return trace;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model's fields and the fixture's store and analytics are shared by all rows, so each
        // row starts by clearing what the last one left.
        platform::ProcessRecords::ResetAll();
        store = RecordingStore();
        store.SetInt("CurrentStarLevel", c.level);
        store.SetInt("CurrentStar", c.star);
        analytics.properties.clear();
        Load();
        // Loading writes keys in a batch of its own; without clearing both records the checks
        // below would count them too.
        store.writes.clear();
        store.batches = 0;
        EventLog log(store, analytics);
        M::AddStar(c.add);
        EXPECT_EQ(M::CurrentStarLevel, c.endLevel);
        EXPECT_EQ(M::CurrentStar, c.endStar);
        EXPECT_EQ(log.events, c.events);
        EXPECT_EQ(analytics.properties, c.properties);
        // No row expects -99, so a key that was never written cannot pass for a right value.
        EXPECT_EQ(store.GetInt("CurrentStar", -99), c.endStar);
        EXPECT_EQ(store.GetInt("CurrentStarLevel", -99), c.writesLevel ? c.endLevel : c.level);
        const Strings expectedWrites = c.writesLevel ? Strings{"CurrentStarLevel", "CurrentStar"} : Strings{"CurrentStar"};
        EXPECT_EQ(store.writes, expectedWrites);
        EXPECT_EQ(store.batches, 1);
        EXPECT_EQ(log.trace, expectedTrace(c));
    }
}

// Each call takes off one threshold at most: 600 - 50 = 550, 550 - 150 = 400, 400 - 300 = 100.
// Adding 0 still runs the threshold check, and 100 is too little to leave level 3.
TEST_F(ProgressTest, StarRemainderRisesOnTheNextCalls) {
    Load();
    M::AddStar(600);  // covers levels 0, 1 and 2 (50 + 150 + 300) but rises once
    EXPECT_EQ(M::CurrentStarLevel, 1);
    EXPECT_EQ(M::CurrentStar, 550);
    M::AddStar(0);
    EXPECT_EQ(M::CurrentStarLevel, 2);
    EXPECT_EQ(M::CurrentStar, 400);
    M::AddStar(0);
    EXPECT_EQ(M::CurrentStarLevel, 3);
    EXPECT_EQ(M::CurrentStar, 100);
    M::AddStar(0);
    EXPECT_EQ(M::CurrentStarLevel, 3);
}

TEST_F(ProgressTest, SkinsChangeOnlyToOwnedOnes) {
    Load();
    EventLog log(store, analytics);
    store.writes.clear();
    M::ChangeSkin(3);  // not owned
    EXPECT_EQ(M::CurrentSkinId, 0);
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(store.writes.empty());

    M::AddSkinOwned(3);
    EXPECT_EQ(store.GetString("SkinOwnedLst", ""), "[0,3]");
    store.writes.clear();
    M::AddSkinOwned(3);  // already owned
    EXPECT_TRUE(store.writes.empty());

    // The trace has run since the log was made and already holds the write of the owned list.
    log.trace.clear();
    M::ChangeSkin(3);
    EXPECT_EQ(M::CurrentSkinId, 3);
    EXPECT_EQ(store.GetInt("CurrentSkinId", -1), 3);
    EXPECT_EQ(log.events, (Strings{"skin:3"}));
    EXPECT_EQ(log.trace, (Strings{"skin:3", "write:CurrentSkinId"}));
}

TEST_F(ProgressTest, SignInOncePerCalendarDay) {
    clock.Set(LocalDateTime::FromLocal(2026, 12, 18, 23, 59, 0, 0, 60));
    Load();
    EXPECT_FALSE(M::IsAreadySign());
    store.batches = 0;
    M::SignFresh();
    EXPECT_EQ(store.batches, 1) << "the day and its date are kept together";
    EXPECT_EQ(M::SignNum, 1);
    EXPECT_EQ(store.GetInt("SignNum", 0), 1);
    // The date is kept as the midnight that began the day, not as the moment of signing.
    EXPECT_EQ(store.GetString("LastSignTimeV2", ""), R"("2026-12-18T00:00:00+01:00")");
    EXPECT_TRUE(M::IsAreadySign());

    clock.Advance(59.0);  // 23:59:59
    EXPECT_TRUE(M::IsAreadySign());
    clock.Advance(1.0);  // midnight: the next sign-in is due
    EXPECT_FALSE(M::IsAreadySign());

    // Days missed in between do not reset the counter.
    clock.Advance(86400.0 * 5);
    EXPECT_FALSE(M::IsAreadySign());
    M::SignFresh();
    EXPECT_EQ(M::SignNum, 2);

    // A clock set back before the last sign-in counts as signed.
    clock.Advance(-86400.0 * 30);
    // It is now 24 November, while the last sign-in was on 24 December.
    EXPECT_TRUE(M::IsAreadySign());
}

TEST_F(ProgressTest, SignInSurvivesARestartInAnotherOffset) {
    Load();
    M::SignFresh();  // 2026-12-18 at +01:00
    // The stored midnight at +01:00 is 18:00 on the 17th at -05:00. Comparing calendar dates in
    // the new offset would make a second sign-in due, yet only 9 hours 41 minutes have passed
    // since that midnight.
    clock.Set(SampleNow().WithOffset(-300));  // same moment, now 03:41 on the 18th at -05:00
    Load();
    EXPECT_TRUE(M::IsAreadySign());
    clock.Set(LocalDateTime::FromLocal(2026, 12, 19, 0, 0, 0, 0, -300));
    EXPECT_FALSE(M::IsAreadySign());
}

TEST_F(ProgressTest, SignInCountCyclesThroughTheWeek) {
    struct Case { int stored; int next; };
    // 99 and -3 lie outside 0 to 7 and are loaded as 0, so the next sign-in is day 1, the same as
    // after a full week.
    const Case cases[] = {{0, 1}, {1, 2}, {6, 7}, {7, 1}, {99, 1}, {-3, 1}};
    for (const Case& c : cases) {
        M::ResetForTests();
        store = RecordingStore();
        store.SetInt("SignNum", c.stored);
        Load();
        M::SignFresh();
        EXPECT_EQ(M::SignNum, c.next) << c.stored;
    }
    M::ResetForTests();
    store = RecordingStore();
    Load();
    for (int day = 1; day <= 8; ++day) {
        M::SignFresh();
        clock.Advance(86400.0);
    }
    EXPECT_EQ(M::SignNum, 1);  // the eighth sign-in
}
