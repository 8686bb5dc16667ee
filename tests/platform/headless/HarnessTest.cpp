/*
 * Checks the headless harness by driving a small game and reading back what it saw: taps and drags
 * as logged pointer events, frames as time on several clocks, and service calls as entries in
 * recorders. Each test builds a SceneHarness first, because that gives it a fresh engine, and then
 * creates its objects or scenes. Results are read partly through process-wide state (Time,
 * GameObject, GetFacilities) and partly through the harness's own accessors, and several tests
 * compare the two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Behaviour.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/frame/Input.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/frame/Screen.hpp"
#include "platform/frame/Sequence.hpp"
#include "platform/frame/Time.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "tests/support/PointerLog.hpp"

using namespace platform;

namespace {

// The scene is registered after the harness exists, since a new harness starts with no scenes. The
// returned component belongs to the booted scene, so callers use it only while their harness is
// alive.
PointerLog* BootPointerScene(SceneHarness& h) {
    SceneManager::RegisterScene("MainScene", [](Scene&) { GameObject::Create("input")->AddComponent<PointerLog>(); });
    EXPECT_TRUE(h.Boot("MainScene"));
    return GameObject::Find("input")->GetComponent<PointerLog>();
}

}  // namespace

TEST(SceneHarness, ATapIsAPressAndARelease) {
    SceneHarness h;
    PointerLog* pointer = BootPointerScene(h);
    h.Tap(540, 960);
    h.RunFrames(1);
    // No "held" entry is expected between the press and the release.
    EXPECT_EQ(pointer->entries, (std::vector<std::string>{"down 540,960", "up 540,960"}));
}

TEST(SceneHarness, ADragMovesInStepsWhileHeld) {
    SceneHarness h;
    PointerLog* pointer = BootPointerScene(h);
    // Three steps over 300 units move 100 each: 200, 300, 400. The release repeats the last
    // position, and it is already logged when Drag returns.
    h.Drag({100, 100}, {400, 100}, 3);
    EXPECT_EQ(pointer->entries,
              (std::vector<std::string>{"down 100,100", "held 200,100", "held 300,100", "held 400,100", "up 400,100"}));
}

TEST(SceneHarness, RunUntilReportsWhetherThePredicateCameTrue) {
    SceneHarness h;
    // The predicate stops the run at frame 10, so the limit of 20 is not used up.
    EXPECT_TRUE(h.RunUntil([] { return Time::frameCount() >= 10; }, 20));
    EXPECT_EQ(Time::frameCount(), 10);
    // A predicate that stays false runs all 5 frames, taking the count from 10 to 15.
    EXPECT_FALSE(h.RunUntil([] { return false; }, 5));
    EXPECT_EQ(Time::frameCount(), 15);
}

TEST(SceneHarness, TheDeviceClockMovesWithTheFramesAndKeepsATestsJump) {
    HarnessOptions options;
    // One second before the new year, so 60 frames of 1/60 s carry the local year to 2027.
    options.now = LocalDateTime::FromLocal(2026, 12, 31, 23, 59, 59, 0, 60);
    SceneHarness h(options);
    h.RunFrames(60);
    EXPECT_EQ(h.Clock().Now().LocalFields().year, 2027);
    EXPECT_EQ(h.Clock().Now().utcTicks - options.now.utcTicks, LocalDateTime::TicksPerSecond);
    EXPECT_NEAR(Time::realtimeSinceStartup(), h.Backend().Elapsed(), 1e-6);
    h.Clock().Advance(3600.0);
    h.RunSeconds(1.0);
    // One second of frames, the jump of 3600 and one more second make 3602: later frames add to
    // the jump instead of overwriting it.
    EXPECT_EQ(h.Clock().Now().utcTicks - options.now.utcTicks, 3602 * LocalDateTime::TicksPerSecond);
}

TEST(SceneHarness, FacilitiesAreTheHarnessesRecordersAndAreEmptiedAfterwards) {
    {
        // The inner block destroys the harness before the last two checks.
        HarnessOptions options;
        options.screenWidth = 720;
        options.screenHeight = 1280;
        options.systemLanguage = "Russian";
        SceneHarness h(options);
        Facilities& f = GetFacilities();
        ASSERT_NE(f.sound, nullptr);
        f.sound->Play("Click");
        // A muted request still counts as played but not as heard, so "Coin" is missing from
        // Heard() below.
        f.sound->SetMuted(true);
        f.sound->Play("Coin");
        f.haptics->MediumImpact();
        f.analytics->LogEvent("level_start", {{"level", "3"}});
        f.analytics->SetUserProperty("stage", "4");
        f.storeFront->OpenStorePage("https://store.test/ball-isle");
        f.store->SetInt("Coin", 120);
        EXPECT_EQ(h.Sound().Played(), (std::vector<std::string>{"Click", "Coin"}));
        EXPECT_EQ(h.Sound().Heard(), (std::vector<std::string>{"Click"}));
        EXPECT_EQ(h.Haptics().Pulses(), 1);
        ASSERT_NE(h.Analytics().Last("level_start"), nullptr);
        EXPECT_EQ(h.Analytics().Last("level_start")->attributes.at("level"), "3");
        EXPECT_EQ(h.Analytics().UserProperties().at("stage"), "4");
        EXPECT_EQ(h.StoreFront().StorePageOpened(), 1);
        EXPECT_EQ(h.StoreFront().LastAddress(), "https://store.test/ball-isle");
        EXPECT_EQ(h.Store().GetInt("Coin", 0), 120);
        EXPECT_EQ(f.clock->Now(), h.Clock().Now());
        EXPECT_EQ(f.systemLanguage, "Russian");
        EXPECT_EQ(Screen::width(), 720);
        EXPECT_EQ(Screen::height(), 1280);
        // Booting an unregistered scene reports false.
        EXPECT_FALSE(h.Boot("NoSuchScene"));
    }
    // The global pointers are null again once the harness is gone, so later code cannot reach its
    // recorders through them.
    EXPECT_EQ(GetFacilities().sound, nullptr);
    EXPECT_EQ(GetFacilities().store, nullptr);
}

TEST(SceneHarness, EachHarnessStartsFromAFreshEngine) {
    {
        // The first harness leaves an object and three frames behind; the second must see neither.
        SceneHarness h;
        GameObject::Create("left over");
        h.RunFrames(3);
    }
    SceneHarness h;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(GameObject::Find("left over"), nullptr);
    // Other tests here register "MainScene" in the same process, and that must not carry over.
    EXPECT_FALSE(SceneManager::HasScene("MainScene"));
}

TEST(SceneHarness, TimeInTheBackgroundIsSeenWhenTheAppResumes) {
    // How long a level took, without the pause, needs real time to have moved on by the resume.
    class PauseClock : public Behaviour {
    public:
        // -1 means the callback has not arrived yet.
        double pausedAt = -1, resumedAt = -1;
        void OnApplicationPause(bool paused) override {
            (paused ? pausedAt : resumedAt) = Time::realtimeSinceStartup();
        }
    };
    SceneHarness h;
    auto* watcher = GameObject::Create("watcher")->AddComponent<PauseClock>();
    int woke = 0;
    // A coroutine lambda's captures live in the lambda object, not in the coroutine, so nap is a
    // named local that outlasts the sequence.
    auto nap = [&]() -> Sequence {
        co_await WaitRealtime(10.0f);
        ++woke;
    };
    watcher->StartSequence(nap());
    // Six frames of 1/60 s put the pause at 0.1 s.
    h.RunFrames(6);
    LocalDateTime before = h.Clock().Now();
    h.Backend().PauseFor(30.0);
    EXPECT_NEAR(watcher->pausedAt, 0.1, 1e-9);
    EXPECT_NEAR(watcher->resumedAt - watcher->pausedAt, 30.0, 1e-9);
    EXPECT_EQ(h.Clock().Now().utcTicks - before.utcTicks, 30 * LocalDateTime::TicksPerSecond);
    // Both pause callbacks have run by now, but no waiting sequence has been resumed. The 10 s
    // wait ends on the next frame.
    EXPECT_EQ(woke, 0);
    h.RunFrames(1);
    EXPECT_EQ(woke, 1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f) << "the game does not jump";
}
