/*
 * Checks coroutine sequences run by the engine: when each kind of wait ends, what stops a
 * sequence, how its frames are freed and where its errors go. Most tests start a sequence on a
 * Host, tick the engine by hand in steps of 0.1 s and read a shared log of strings, whose order
 * shows what ran before what. Counters show that coroutine frames are freed exactly once. The
 * engine is global, so the fixture resets it after each test, and the tables also reset it before
 * each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/Probe.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/frame/Sequence.hpp"
#include "platform/frame/Time.hpp"

using namespace platform;

namespace {

// Counts how often it is destroyed: a coroutine frame must be freed exactly once.
struct FrameGuard {
    // Points to a counter in the test, which must outlive the sequence. As a local of the
    // coroutine body, the guard is destroyed when the body ends or when a suspended frame is
    // freed.
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

// Logs "U<frame>" in every Update, and starts `onFirstUpdate` in its first Update.
class Driver : public Behaviour {
public:
    // Must be set before the first tick, since Update writes through it unchecked.
    std::vector<std::string>* log = nullptr;
    std::function<void(Driver&)> onFirstUpdate;
    void Update() override {
        log->push_back("U" + std::to_string(Time::frameCount()));
        if (onFirstUpdate) {
            // Taken out and cleared before the call, so it runs in one Update only. The explicit
            // nullptr is needed because a moved-from std::function may still hold something.
            auto f = std::move(onFirstUpdate);
            onFirstUpdate = nullptr;
            f(*this);
        }
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void LogRenders() {
        // Marks the render phase, so a test can tell whether a resume came before or after it.
        Engine::SetRenderCallback([this] { log.push_back("R" + std::to_string(Time::frameCount())); });
    }
    // Before `log` goes with the fixture: objects write into it as they are destroyed.
    void TearDown() override { Engine::Reset(); }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Engine::Tick(dt);
    }
    // Index of `entry` in the log, or -1.
    int At(const std::string& entry) const {
        // Finds the first match. Tests compare these indexes to prove order, so an entry that may
        // be missing needs its own check against -1.
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == entry) return int(i);
        return -1;
    }
    std::vector<std::string> log;
};

// `wait` is taken by value so that the coroutine frame keeps its own copy after the caller's is
// gone. It is called only once the body reaches it, so the time is counted from then.
Sequence Note(std::vector<std::string>* log, std::function<SequenceWait()> wait) {
    log->push_back("before");
    co_await wait();
    log->push_back("after@" + std::to_string(Time::frameCount()));
}

Sequence TwoFrames() {
    co_await NextFrame();
    co_await NextFrame();
}

Sequence NoteNested(std::vector<std::string>* log) {
    log->push_back("before");
    co_await TwoFrames();
    log->push_back("after@" + std::to_string(Time::frameCount()));
}

}  // namespace

TEST_F(SequenceTest, EachWaitEndsInItsFrameAndPhase) {
    enum Phase { AfterUpdate, AfterRender };
    struct Case {
        const char* name;
        float timeScale;
        std::function<SequenceWait()> wait;  // empty: a nested sequence of two frames
        int frame;                           // frames are 0.1 s; started in frame 1's Update
        Phase phase;
    };
    // A wait of 0.25 s begun in frame 1 has 0.1, 0.2 and 0.3 s behind it in frames 2, 3 and 4, so
    // it ends in frame 4. At half speed each frame adds 0.05 s, which takes five frames and ends
    // in frame 6. The 0.3 s case must also end in frame 4, in spite of rounding when 0.1 is added
    // up.
    const Case cases[] = {
        {"next frame", 1.0f, [] { return NextFrame(); }, 2, AfterUpdate},
        {"zero seconds still waits a frame", 1.0f, [] { return Wait(0.0f); }, 2, AfterUpdate},
        {"game seconds", 1.0f, [] { return Wait(0.25f); }, 4, AfterUpdate},
        {"game seconds exactly on a frame", 1.0f, [] { return Wait(0.3f); }, 4, AfterUpdate},
        {"game seconds at half speed", 0.5f, [] { return Wait(0.25f); }, 6, AfterUpdate},
        {"real seconds ignore the time scale", 0.5f, [] { return WaitRealtime(0.25f); }, 4, AfterUpdate},
        {"end of this frame", 1.0f, [] { return EndOfFrame(); }, 1, AfterRender},
        {"until a predicate holds", 1.0f, [] { return WaitUntil([] { return Time::frameCount() >= 3; }); }, 3,
         AfterUpdate},
        {"until, already true, waits a frame", 1.0f, [] { return WaitUntil([] { return true; }); }, 2,
         AfterUpdate},
        {"nested sequence", 1.0f, nullptr, 3, AfterUpdate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();  // each case from frame 0
        log.clear();
        LogRenders();
        Time::SetTimeScale(c.timeScale);
        GameObject* object = GameObject::Create("driver");
        auto* driver = object->AddComponent<Driver>();
        driver->log = &log;
        driver->onFirstUpdate = [&](Driver& d) {
            d.StartSequence(c.wait ? Note(&log, c.wait) : NoteNested(&log));
            // It ran up to its first wait before StartSequence returned.
            EXPECT_EQ(log.back(), "before");
        };
        // Runs past frame 6, the latest expected here.
        Frames(8);
        std::string after = "after@" + std::to_string(c.frame);
        int at = At(after);
        ASSERT_GE(at, 0) << "never resumed in frame " << c.frame;
        std::string f = std::to_string(c.frame);
        // A resume after Update falls between U and R of its own frame. One at the end of the
        // frame falls after that R and before the next frame's U.
        if (c.phase == AfterUpdate) {
            EXPECT_LT(At("U" + f), at);
            EXPECT_GT(At("R" + f), at);
        } else {
            EXPECT_LT(At("R" + f), at);
            EXPECT_GT(At("U" + std::to_string(c.frame + 1)), at);
        }
    }
}

TEST_F(SequenceTest, GameSecondWaitsHoldWhileTimeIsStopped) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    Time::SetTimeScale(0.0f);
    host->StartSequence(Note(&log, [] { return Wait(0.1f); }));
    // Two real seconds pass, but at scale 0 none of them count towards the 0.1 s wait.
    Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, DueSequencesResumeInTheOrderTheyStarted) {
    LogRenders();
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    // The lambda's captures live in `step` itself and not in the coroutine frame, so `step` must
    // outlive its sequences. The name is a by-value parameter and is copied into each frame.
    auto step = [&](std::string name) -> Sequence {
        co_await NextFrame();
        log.push_back(name);
    };
    host->StartSequence(step("first"));
    host->StartSequence(step("second"));
    host->StartSequence(step("third"));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third", "R1"}));
}

TEST_F(SequenceTest, StoppingFreesEachCoroutineFrameOnce) {
    struct Case {
        const char* name;
        std::function<void(GameObject*, Host*, SequenceHandle)> stop;
    };
    // Six ways to end a sequence from outside. Each must free the outer frame and the nested one
    // it is waiting on.
    const Case cases[] = {
        {"owner deactivated", [](GameObject* o, Host*, SequenceHandle) { o->SetActive(false); }},
        {"parent deactivated",
         [](GameObject* o, Host*, SequenceHandle) { o->transform()->Parent()->GetGameObject()->SetActive(false); }},
        {"stopped by handle", [](GameObject*, Host* h, SequenceHandle s) { h->StopSequence(s); }},
        {"all stopped", [](GameObject*, Host* h, SequenceHandle) { h->StopAllSequences(); }},
        {"owner destroyed", [](GameObject* o, Host*, SequenceHandle) { GameObject::Destroy(o); }},
        {"engine reset", [](GameObject*, Host*, SequenceHandle) { Engine::Reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();  // each case from frame 0
        int outerFreed = 0, innerFreed = 0, resumed = 0;
        auto inner = [&]() -> Sequence {
            FrameGuard guard{&innerFreed};
            // Far longer than the four frames run here, so this wait cannot end by itself; if
            // `resumed` rises, a stopped sequence was wrongly continued.
            co_await Wait(10.0f);
            ++resumed;
        };
        auto outer = [&]() -> Sequence {
            FrameGuard guard{&outerFreed};
            co_await inner();
            ++resumed;
        };
        GameObject* parent = GameObject::Create("parent");
        GameObject* object = GameObject::Create("owner", parent->transform());
        auto* host = object->AddComponent<Host>();
        SequenceHandle handle = host->StartSequence(outer());
        ASSERT_TRUE(handle);
        EXPECT_TRUE(host->IsSequenceRunning(handle));
        Frames(2);
        // The owner may be destroyed by this call, so neither `object` nor `host` is used after
        // it.
        c.stop(object, host, handle);
        Frames(2);
        // 0 would mean a leaked frame and 2 a double free.
        EXPECT_EQ(outerFreed, 1);
        EXPECT_EQ(innerFreed, 1);
        EXPECT_EQ(resumed, 0);
    }
}

TEST_F(SequenceTest, DisablingOnlyTheBehaviourKeepsItsSequencesRunning) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    host->StartSequence(Note(&log, [] { return NextFrame(); }));
    host->SetEnabled(false);
    Frames(1);
    // Index 1, right after "before": the wait ended on time although the behaviour was disabled.
    // Deactivating the whole object would have stopped it.
    EXPECT_EQ(At("after@1"), 1);
}

TEST_F(SequenceTest, StartingOnAnInactiveOwnerRunsNothing) {
    GameObject* object = GameObject::Create("host");
    auto* host = object->AddComponent<Host>();
    object->SetActive(false);
    int freed = 0;
    auto body = [&]() -> Sequence {
        FrameGuard guard{&freed};
        log.push_back("ran");
        co_return;
    };
    // The handle tests false because nothing was started.
    EXPECT_FALSE(host->StartSequence(body()));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(freed, 0);  // the body never began, so its locals never existed
}

TEST_F(SequenceTest, ASequenceThatHidesItsOwnerRunsOnToItsNextWaitThenStops) {
    GameObject* object = GameObject::Create("host");
    auto* host = object->AddComponent<Host>();
    int freed = 0;
    auto body = [&]() -> Sequence {
        FrameGuard guard{&freed};
        co_await NextFrame();
        // The sequence stops its own owner while its body is running. Its frame cannot be freed
        // under the running code, so the body goes on to the next co_await and is freed there.
        object->SetActive(false);
        log.push_back("after hide");
        co_await NextFrame();
        log.push_back("never");
    };
    host->StartSequence(body());
    Frames(3);
    EXPECT_EQ(At("after hide"), 0);
    EXPECT_EQ(At("never"), -1);
    EXPECT_EQ(freed, 1);
    object->SetActive(true);  // showing it again does not bring the sequence back
    Frames(2);
    EXPECT_EQ(At("never"), -1);
}

TEST_F(SequenceTest, ANestedSequenceCanStopItsOwnRoot) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int freed = 0;
    // Declared before the lambdas so that `inner` can read it by reference once it has been filled
    // in.
    SequenceHandle handle;
    auto inner = [&]() -> Sequence {
        host->StopSequence(handle);
        co_await NextFrame();
        log.push_back("inner resumed");
    };
    auto outer = [&]() -> Sequence {
        FrameGuard guard{&freed};
        // This wait lets StartSequence return and fill `handle` first. Without it `inner` would
        // run during the start and stop an empty handle.
        co_await NextFrame();
        co_await inner();
        log.push_back("outer resumed");
    };
    handle = host->StartSequence(outer());
    // When `inner` stops the root, it is itself running and `outer` is suspended on it. Both must
    // end without resuming, and the outer frame must still be freed only once.
    Frames(4);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(At("inner resumed"), -1);
    EXPECT_EQ(At("outer resumed"), -1);
    EXPECT_FALSE(host->IsSequenceRunning(handle));
}

TEST_F(SequenceTest, AFinishedSequenceIsFreedAndItsHandleGoesStale) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int freed = 0;
    auto body = [&]() -> Sequence {
        FrameGuard guard{&freed};
        co_await NextFrame();
    };
    SequenceHandle handle = host->StartSequence(body());
    Frames(1);
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(host->IsSequenceRunning(handle));
    // The handle is stale by now, so the call must not free the frame a second time.
    host->StopSequence(handle);  // harmless
    EXPECT_EQ(freed, 1);
}

TEST_F(SequenceTest, AnErrorInANestedSequenceReachesTheOneAwaitingIt) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    auto failing = []() -> Sequence {
        co_await NextFrame();
        throw std::runtime_error("broken step");
    };
    auto outer = [&]() -> Sequence {
        try {
            // The error is thrown one frame later, when `failing` resumes, and comes out of this
            // co_await like one from an ordinary call.
            co_await failing();
        } catch (const std::runtime_error& e) {
            log.push_back(e.what());
        }
        // Sits after the handler because C++ does not allow co_await inside a catch block. It also
        // shows that the outer sequence can still wait after an error.
        co_await NextFrame();
        log.push_back("went on");
    };
    host->StartSequence(outer());
    Frames(2);
    EXPECT_EQ(At("broken step"), 0);
    EXPECT_EQ(At("went on"), 1);
}

TEST_F(SequenceTest, AnUncaughtErrorLeavesTickAndTheEngineStillRuns) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    auto failing = []() -> Sequence {
        co_await NextFrame();
        throw std::runtime_error("broken");
    };
    LogRenders();
    host->StartSequence(failing());
    // The error cuts frame 1 short before rendering, which is why the log below has no R1.
    EXPECT_THROW(Engine::Tick(0.1f), std::runtime_error);
    EXPECT_FALSE(Engine::InFrame());
    // Started between frames, after frame 1 was already counted, so it resumes in frame 2.
    host->StartSequence(Note(&log, [] { return NextFrame(); }));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after@2", "R2"}));
}

TEST_F(SequenceTest, AfterRunsItsActionOnceTheGameSecondsHavePassed) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int calls = 0;
    {
        std::function<void()> action = [&calls] { ++calls; };
        host->StartSequence(After(0.35f, action));
    }  // the caller's copy is gone; the sequence keeps its own
    // Three frames make 0.3 s, short of 0.35; the fourth makes 0.4 and runs the action. The five
    // after that show that it does not repeat.
    Frames(3);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(5);
    EXPECT_EQ(calls, 1);
}
