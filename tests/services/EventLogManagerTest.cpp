/*
 * These cases drive EventLogManager through a recording analytics sink and compare the reported
 * events, user properties and measured stage times with literal values. Reports read the current
 * stage from ApplicationModel's static fields, so a case calls SetStage before it logs anything
 * that depends on the stage. Play advances the engine in frames, which is how stage time passes
 * between a start or retry and its finish. A scripted video provider decides whether a video can
 * open and how it ends. The sink, store and clock belong to the fixture and are handed out as raw
 * pointers, so process-wide records are reset before they are destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/MemoryResources.hpp"
#include "platform/headless/MemoryStore.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/KeyValueStore.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/EventLogManager.hpp"
#include "services/KLOVADManager.hpp"
#include "tests/support/ScriptedVideoProvider.hpp"
#include "services/TimeCalculate.hpp"

namespace {

using Attributes = platform::AnalyticsAttributes;

struct Event {
    std::string name;
    Attributes attributes;
    // Compares the name and the whole attribute set, so an extra or missing attribute fails a case
    // just as a wrong value does.
    friend bool operator==(const Event&, const Event&) = default;
};

// Lets a failed comparison print the event's name and attributes; the catalogue case also streams
// its expected event through this.
std::ostream& operator<<(std::ostream& out, const Event& e) {
    out << e.name << " {";
    for (auto& [k, v] : e.attributes) out << k << ": " << v << ", ";
    return out << "}";
}

// Keeps what the game reported, in order.
class RecordingSink : public platform::AnalyticsSink {
public:
    void LogEvent(const std::string& name, const Attributes& attributes) override { events.push_back({name, attributes}); }
    void SetUserProperty(const std::string& name, const std::string& value) override { properties.push_back({name, value}); }
    // Grows in call order and is not emptied by the sink itself; looping cases clear it when they
    // count events per row.
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> properties;
};

// A fresh engine, progress record, video service and analytics recorder per case.
class EventLogManagerTest : public ::testing::Test {
protected:
    // The sink is installed before anything can report, and ApplicationModel gets raw pointers to
    // the store, resources and clock that the fixture keeps alive.
    void SetUp() override {
        store_ = platform::CreateMemoryStore();
        resources_ = platform::CreateMemoryResources({});
        clock_ = std::make_unique<platform::ManualClock>(platform::LocalDateTime::FromLocal(2026, 5, 1, 12, 0, 0, 0, 0));
        platform::GetFacilities().analytics = &sink_;
        ApplicationModel::Init(store_.get(), resources_.get(), clock_.get(), nullptr, &sink_);
        auto video = std::make_unique<ScriptedVideoProvider>();
        // The raw pointer is taken before the move, because the local unique_ptr is empty
        // afterwards and the provider then belongs to KLOVADManager.
        video_ = video.get();
        KLOVADManager::Instance().SetProvider(std::move(video));
        // One frame passes before the case body, ahead of any stage timer, so it adds nothing to
        // the times checked later.
        platform::Engine::Tick(1.0f / 60);
    }
    // Before the fixture's store, clock and recorder go: objects may still report as they are destroyed.
    void TearDown() override { platform::ProcessRecords::ResetAll(); }
    // Puts the record on a normal stage, a boss stage or an animal stage.
    static void SetStage(StageType type, int stage, int animalIndex = 0, int level = 0) {
        // All four static fields are written on each call, so nothing leaks from an earlier stage:
        // leaving out animalIndex and level puts them back to 0.
        ApplicationModel::CurrentStageType = int(type);
        ApplicationModel::CurrentStage = stage;
        ApplicationModel::CurrentAnimalIndex = animalIndex;
        ApplicationModel::CurrentLevel = level;
    }
    // Real seconds pass, one frame at a time of at most 0.25 s.
    static void Play(float seconds) {
        // The last step is whatever remains, and zero or negative seconds run no frame.
        // Play(12.5f) makes 50 steps of 0.25, a value binary floats hold exactly, so no rounding
        // error builds up in the countdown before the exact time comparisons.
        while (seconds > 0) {
            float step = std::min(seconds, 0.25f);
            platform::Engine::Tick(step);
            seconds -= step;
        }
    }
    // Returns an empty Event when nothing was reported, since back() on an empty vector is
    // undefined.
    Event Last() const { return sink_.events.empty() ? Event{} : sink_.events.back(); }
    EventLogManager& log() { return EventLogManager::Instance(); }

    std::unique_ptr<platform::KeyValueStore> store_;
    std::unique_ptr<platform::ResourceLoader> resources_;
    std::unique_ptr<platform::ManualClock> clock_;
    RecordingSink sink_;
    // Not owned: usable for as long as KLOVADManager keeps the provider that SetUp gave it.
    ScriptedVideoProvider* video_ = nullptr;
};

// Normal and boss stages are labelled by stage number and ignore the animal index, so 17 with
// index 3 gives "17". An animal stage does the reverse: stage 6 with index 3 gives "toy_3", and
// index 0 is a valid label too.
TEST_F(EventLogManagerTest, StageLabel) {
    struct Case { StageType type; int stage; int animal; const char* label; };
    const Case cases[] = {
        {StageType::NormalStage, 17, 3, "17"},
        {StageType::BossStage, 5, 1, "5"},
        {StageType::AnimalSatge, 6, 3, "toy_3"},
        {StageType::AnimalSatge, 6, 0, "toy_0"},
    };
    for (const Case& c : cases) {
        SetStage(c.type, c.stage, c.animal);
        EXPECT_EQ(EventLogManager::StageLabel(), c.label);
    }
}

// The rows share one stage and run in order without a frame between them. The start and retry rows
// therefore leave a timer with no elapsed time, and both finish rows expect 0.0. Names and keys
// are compared letter for letter, so spellings such as ball_cout and orign have to match as
// written here.
TEST_F(EventLogManagerTest, EveryEventOfTheCatalogue) {
    SetStage(StageType::NormalStage, 17, 4);
    struct Case { std::function<void(EventLogManager&)> report; Event expected; };
    const std::vector<Case> cases = {
        {[](EventLogManager& l) { l.LogGameStart(); }, {"game_start", {{"stage", "17"}}}},
        {[](EventLogManager& l) { l.LogGameReTryButtonClick(); }, {"game_finish_retry_click", {{"stage", "17"}}}},
        {[](EventLogManager& l) { l.LogGameRevivePageShow(); }, {"game_revive_page_show", {{"stage", "17"}}}},
        {[](EventLogManager& l) { l.LogGameFinish(true, "boss", 3); },
         {"game_finish", {{"result", "success"}, {"stage", "17"}, {"status", "boss"}, {"time", 0.0}, {"ball_cout", 3}}}},
        {[](EventLogManager& l) { l.LogGameFinish(false, "back", 0); },
         {"game_finish", {{"result", "fail"}, {"stage", "17"}, {"status", "back"}, {"time", 0.0}, {"ball_cout", 0}}}},
        {[](EventLogManager& l) { l.LogAnimalUnlock(); }, {"toy_unlock", {{"name", "toy_4"}}}},
        {[](EventLogManager& l) { l.LogGameCoinEvent(true, 120, "basic", ""); },
         {"obtain_coin", {{"coin_num", 120}, {"product_type", "basic"}}}},
        {[](EventLogManager& l) { l.LogGameCoinEvent(false, 300, "2_3", ""); },
         {"cosume_coin", {{"coin_num", 300}, {"product_type", "2_3"}}}},
        {[](EventLogManager& l) { l.LogGameCoinEvent(true, 100, "moreMoney", "zoo"); },
         {"obtain_coin", {{"coin_num", 100}, {"product_type", "moreMoney"}, {"orign", "zoo"}}}},
        {[](EventLogManager& l) { l.LogGameVideoButtonClick("reward", {}); }, {"game_video_button_click", {{"name", "reward"}}}},
        {[](EventLogManager& l) { l.LogGameVideoButtonClick("game_revive", {EventParam::Stage}); },
         {"game_video_button_click", {{"name", "game_revive"}, {"stage", "17"}}}},
        {[](EventLogManager& l) { l.LogHomePageShow(); }, {"home_page_show", {}}},
        {[](EventLogManager& l) { l.LogHomePlayClick(); }, {"home_play_click", {}}},
        {[](EventLogManager& l) { l.LogHomeZooClick(); }, {"home_zoo_click", {}}},
        {[](EventLogManager& l) { l.LogHomeSettingClick(); }, {"home_setting_click", {}}},
        {[](EventLogManager& l) { l.LogGameSettingClick(); }, {"game_setting_click", {}}},
        {[](EventLogManager& l) { l.LogSignInPopUpShow(); }, {"home_dalyReward_show", {}}},
        {[](EventLogManager& l) { l.LogZooPageShow(); }, {"zoo_page_show", {}}},
        {[](EventLogManager& l) { l.LogZooUpGradeClick("4"); }, {"zoo_upgrade_click", {{"name", "4"}}}},
        {[](EventLogManager& l) { l.LogZooBuildClick("5", "animal"); }, {"zoo_build_click", {{"name", "5"}, {"status", "animal"}}}},
    };
    for (const Case& c : cases) {
        // Cleared per row so that the size check proves one report makes exactly one event.
        sink_.events.clear();
        c.report(log());
        // ASSERT rather than EXPECT, because reading events[0] from an empty vector would be
        // undefined.
        ASSERT_EQ(sink_.events.size(), 1u) << c.expected;
        EXPECT_EQ(sink_.events[0], c.expected);
    }
}

// User properties arrive through their own sink call, and two numbers are joined by an underscore:
// 3 and 2 become "3_2".
TEST_F(EventLogManagerTest, UserProperties) {
    log().SetStarLevelProperty(1);
    log().SetZooLevelProperty(3, 2);
    log().SetAnimalLevelProperty(0, 5);
    EXPECT_EQ(sink_.properties, (std::vector<std::pair<std::string, std::string>>{
                                    {"zoo_star_level", "1"}, {"zooLevel", "3_2"}, {"animalLevel", "0_5"}}));
}

// LogGameStart is called for levels 0, 1 and 2 of stage 8, yet one event is expected. The later
// calls must not restart the timer either: three times 10 s gives 30.0, while a restart at the
// last level would give 10.0.
TEST_F(EventLogManagerTest, AThreeLevelStageIsOneStartAndOneFinishTimedOverAllLevels) {
    for (int level = 0; level < 3; ++level) {
        SetStage(StageType::NormalStage, 8, 0, level);
        log().LogGameStart();
        Play(10);
    }
    log().LogGameFinish(true, "normal", 4);
    ASSERT_EQ(sink_.events.size(), 2u);
    EXPECT_EQ(sink_.events[0], (Event{"game_start", {{"stage", "8"}}}));
    EXPECT_EQ(sink_.events[1].attributes.at("time"), platform::AnalyticsValue(30.0));
}

// Each script runs between a start and a finish, and just the 'p' seconds count: 20 played, 30 in
// the background and 10 played give 30. The third script goes to the background right after the
// start and again right before the finish.
TEST_F(EventLogManagerTest, LevelTimeLeavesOutTheTimeInTheBackground) {
    struct Case {
        std::vector<std::pair<char, float>> script;  // 'p' play, 'b' background for, 'B' pause twice
        double time;
    };
    const std::vector<Case> cases = {
        {{{'p', 12.5f}}, 12.5},
        {{{'p', 20}, {'b', 30}, {'p', 10}}, 30},
        {{{'b', 30}, {'p', 10}, {'b', 5}}, 10},
        {{{'p', 1}, {'B', 30}, {'p', 1}}, 2},  // a repeated pause notice loses no background time
    };
    // The rows reuse the same stage label; the finish at the end of one row ends its timer, so the
    // next start counts from zero.
    for (const Case& c : cases) {
        SetStage(StageType::BossStage, 10);
        log().LogGameStart();
        for (auto [step, seconds] : c.script) {
            if (step == 'p') {
                Play(seconds);
                continue;
            }
            platform::Engine::SetApplicationPaused(true);
            Play(seconds / 2);
            // The second notice comes halfway through the background time. If it replaced the
            // moment the pause began, the first 15 of the 30 seconds would count as play and the
            // result would be 17 instead of 2.
            if (step == 'B') platform::Engine::SetApplicationPaused(true);
            Play(seconds / 2);
            platform::Engine::SetApplicationPaused(false);
        }
        log().LogGameFinish(true, "boss", 1);
        EXPECT_EQ(Last().attributes.at("time"), platform::AnalyticsValue(c.time));
    }
}

TEST_F(EventLogManagerTest, ATimerIsEndedByItsFinishAndRestartedByRetry) {
    SetStage(StageType::NormalStage, 3);
    // A finish without a running timer is still reported, with a time of 0.0.
    log().LogGameFinish(false, "fail", 0);  // never started
    EXPECT_EQ(Last().attributes.at("time"), platform::AnalyticsValue(0.0));

    log().LogGameStart();
    Play(6);
    log().LogGameFinish(false, "fail", 0);
    EXPECT_EQ(Last().attributes.at("time"), platform::AnalyticsValue(6.0));
    // These 6 seconds pass after the finish has ended the timer, so the next finish reads 0.0 and
    // not 6.0 or 12.0.
    Play(6);
    log().LogGameFinish(false, "fail", 0);  // already ended
    EXPECT_EQ(Last().attributes.at("time"), platform::AnalyticsValue(0.0));

    // Retry starts the timer by itself; no LogGameStart is needed for the 4 seconds to be
    // measured.
    log().LogGameReTryButtonClick();
    Play(4);
    log().LogGameFinish(true, "normal", 2);
    EXPECT_EQ(Last().attributes.at("time"), platform::AnalyticsValue(4.0));

    // Timers are per stage label: an animal stage does not end the numbered stage's timer.
    log().LogGameStart();
    Play(1);
    // The stage number stays 3, but the label changes from "3" to "toy_2", which has no timer and
    // so reads 0.0. Switching back finds the timer of "3" still running with its 1 second.
    SetStage(StageType::AnimalSatge, 3, 2);
    log().LogGameFinish(true, "toy", 0);
    EXPECT_EQ(Last().attributes.at("time"), platform::AnalyticsValue(0.0));
    SetStage(StageType::NormalStage, 3);
    log().LogGameFinish(true, "normal", 0);
    EXPECT_EQ(Last().attributes.at("time"), platform::AnalyticsValue(1.0));
}

TEST_F(EventLogManagerTest, TheTimerSurvivesASceneChange) {
    SetStage(StageType::NormalStage, 2);
    log().LogGameStart();
    // Looked up after the start, which has to have brought the timer object into being.
    TimeCalculate* before = TimeCalculate::FindInstance();
    ASSERT_NE(before, nullptr);
    platform::SceneManager::RegisterScene("Scene0", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Scene0");
    Play(2);
    // The same object must outlive the scene load. The 2.0 below adds that its running timer was
    // kept too, as a lost one would read 0.0.
    EXPECT_EQ(TimeCalculate::FindInstance(), before);
    log().LogGameFinish(true, "normal", 1);
    EXPECT_EQ(Last().attributes.at("time"), platform::AnalyticsValue(2.0));
}

TEST_F(EventLogManagerTest, VideoButtonChecksReadinessReportsTheResultAndLogs) {
    SetStage(StageType::NormalStage, 9);
    struct Case {
        bool ready;
        std::optional<bool> ending;  // how the video ends; none: not ready, nothing shown
        std::vector<EventParam> params;
        std::vector<bool> results;
        Attributes attributes;
        size_t loggedAtCallback;  // events already reported when the callback ran
    };
    // Not ready: the callback runs first, then the click is logged. Ready: the click is logged
    // as the video opens, and the callback waits for its end.
    const std::vector<Case> cases = {
        {false, std::nullopt, {EventParam::Stage}, {false}, {{"name", "game_revive"}, {"stage", "9"}}, 0},
        {false, std::nullopt, {}, {false}, {{"name", "game_revive"}}, 0},
        {true, true, {EventParam::Stage}, {true}, {{"name", "game_revive"}, {"stage", "9"}}, 1},
        {true, false, {}, {false}, {{"name", "game_revive"}}, 1},
    };
    for (const Case& c : cases) {
        sink_.events.clear();
        video_->SetReady(c.ready);
        // The provider's list of shown positions is not reset between rows, so each row compares
        // against its own starting count.
        size_t shownBefore = video_->ShownPositions().size();
        std::vector<bool> results;
        std::vector<size_t> logged;
        // The callback captures this iteration's locals by reference, so it has to run before the
        // row ends; a row whose video opens ends that video below for this reason.
        log().GameVideoButtonClick("game_revive", c.params, [&](bool completed) {
            results.push_back(completed);
            logged.push_back(sink_.events.size());
        });
        // The click is logged at once, whether or not a video opened.
        ASSERT_EQ(sink_.events.size(), 1u);
        EXPECT_EQ(sink_.events[0], (Event{"game_video_button_click", c.attributes}));
        // Tests whether an ending is given, not its value: the last row holds false and still
        // opens a video, which is then closed early.
        if (c.ending) {
            EXPECT_TRUE(results.empty()) << "the reward waits for the end of the video";
            ASSERT_EQ(video_->ShownPositions().size(), shownBefore + 1);
            EXPECT_EQ(video_->ShownPositions().back(), "game_revive");
            *c.ending ? video_->FinishWatched() : video_->CloseEarly();
        } else {
            EXPECT_EQ(video_->ShownPositions().size(), shownBefore);
        }
        // Comparing the whole vector also proves the callback ran exactly once.
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(logged, std::vector<size_t>{c.loggedAtCallback});
    }
    // The readiness check is silent: it is never counted against an offer's position.
    EXPECT_EQ(KLOVADManager::Instance().ReadyAskCount("game_revive"), 0);
}

TEST_F(EventLogManagerTest, VideoButtonWithoutProviderCallsBackFalse) {
    // Undoes the provider set up by the fixture, so video_ is left alone from here on.
    KLOVADManager::Instance().ResetForTests();
    std::vector<bool> results;
    log().GameVideoButtonClick("dailyReward", {}, [&](bool completed) { results.push_back(completed); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Last(), (Event{"game_video_button_click", {{"name", "dailyReward"}}}));
    // A null callback must be accepted, and the click still counts as the second event.
    log().GameVideoButtonClick("dailyReward", {}, nullptr);  // no callback: only the event
    EXPECT_EQ(sink_.events.size(), 2u);
}

}  // namespace
