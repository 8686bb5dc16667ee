/*
 * Checks single tweens from creation to their end: start and end values, easing, delay, loops,
 * speed, pausing, restarting, killing and completing. A tween reads its start through a getter,
 * writes through a setter, and is found again either by its handle or by the address given as its
 * key. Tests advance time with frames of a fixed length and compare the value after them. Several
 * tests change the list of tweens from inside a callback, to pin down what happens to tweens that
 * are killed or started in the middle of a frame.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Object.hpp"
#include "platform/tween/Tween.hpp"
#include "tests/support/TweenSupport.hpp"

namespace {

using platform::Ease;
using platform::LoopType;
using platform::Tween;
using tween_test::Prop;
using tween_test::TweenFixture;

using TweenTest = TweenFixture;

TEST_F(TweenTest, MoveReachesItsEndValueAndEndsAtOnce) {
    glm::vec3 position{1.0f, 2.0f, 3.0f};
    int completions = 0;
    Tween move =
        platform::To(
            &position, [&] { return position; }, [&](glm::vec3 v) { position = v; }, glm::vec3(5.0f, -2.0f, 0.0f), 1.0f)
            .SetEase(Ease::Linear)
            .OnComplete([&] { ++completions; });
    Step(2, 0.25f);
    // Half of the way: 1 to 5 gives 3, 2 to -2 gives 0, and 3 to 0 gives 1.5.
    EXPECT_FLOAT_EQ(position.x, 3.0f);
    EXPECT_FLOAT_EQ(position.y, 0.0f);
    EXPECT_FLOAT_EQ(position.z, 1.5f);
    Step(2, 0.25f);
    // Compared exactly, because the last frame must write the end value itself and not a sum of
    // small steps.
    EXPECT_EQ(position, glm::vec3(5.0f, -2.0f, 0.0f));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());
    Step(3, 0.25f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, NoEasingNamedUsesTheDefaultAtCreation) {
    Prop quad, linear;
    quad.To(1.0f, 1.0f);
    // The default is changed after the first tween was made. That one keeps out-quad and shows
    // 0.75 at half time, while the second one is linear and shows 0.5.
    platform::SetDefaultEase(Ease::Linear);
    linear.To(1.0f, 1.0f);
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(quad.value, 0.75f);
    EXPECT_FLOAT_EQ(linear.value, 0.5f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadAfterIt) {
    Prop p;
    p.To(10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.0f);
    p.value = 4.0f;  // changed during the delay: the tween starts from here
    // The delay ends exactly here with no time left over, so the value stays at 4. Half a second
    // later it is half-way from 4 to 10, which is 7.
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 4.0f);
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 7.0f);
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 10.0f);
}

TEST_F(TweenTest, LoopsShowTheirValueAtTheEndOfEachLoop) {
    struct Case {
        const char* name;
        LoopType type;
        std::vector<float> loopEnds;  // value after each whole loop of 1 s, from 0 towards 2
    };
    const Case cases[] = {
        {"restart", LoopType::Restart, {2.0f, 2.0f, 2.0f}},
        {"yoyo", LoopType::Yoyo, {2.0f, 0.0f, 2.0f}},
        {"incremental", LoopType::Incremental, {2.0f, 4.0f, 6.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prop p;
        int completions = 0;
        Tween t = p.To(2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] { ++completions; });
        for (size_t loop = 0; loop < c.loopEnds.size(); ++loop) {
            // Four frames of 0.25 add up to exactly 1 in floating point, so every check falls
            // right on a loop's end. There the end of the finished loop must show, not the start
            // of the next: restart gives 2 and not 0.
            Step(4, 0.25f);
            EXPECT_FLOAT_EQ(p.value, c.loopEnds[loop]) << "after loop " << loop;
            // Completion belongs to the whole tween, so it must stay at 0 until the last loop is
            // over.
            EXPECT_EQ(completions, loop + 1 == c.loopEnds.size() ? 1 : 0);
        }
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, LoopsInsideTheirLoop) {
    // A quarter into the second loop: restart is back near the start, yo-yo near the end, and
    // incremental a quarter beyond the first loop's end.
    struct Case {
        LoopType type;
        float value;
    };
    for (const Case c :
         {Case{LoopType::Restart, 0.5f}, Case{LoopType::Yoyo, 1.5f}, Case{LoopType::Incremental, 2.5f}}) {
        Prop p;
        p.To(2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, c.type);
        Step(5, 0.25f);
        EXPECT_FLOAT_EQ(p.value, c.value) << static_cast<int>(c.type);
        // The tween still has 0.75 s to run and refers to p, which goes out of scope here, so it
        // must not survive into the next case.
        platform::KillAllTweens();
    }
}

TEST_F(TweenTest, YoyoPlaysTheEasingBackwardsOnTheWayBack) {
    Prop p;
    p.To(1.0f, 1.0f).SetEase(Ease::InQuint).SetLoops(2, LoopType::Yoyo);
    // Easing the way back as a fresh in-quint from 1 to 0 would give 31/32 here instead.
    Step(3, 0.5f);  // half-way back: in-quint mirrored in time gives the same 1/32
    EXPECT_FLOAT_EQ(p.value, 0.03125f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    Prop p;
    int completions = 0;
    Tween t = p.To(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // 250 s make 500 loops of 0.5 s, an even number, so the value is back at 0.
    Step(1000, 0.25f);  // 250 yo-yos
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FLOAT_EQ(p.value, 0.0f);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    // An endless tween has no total time and reports -1.
    EXPECT_EQ(t.Duration(), -1.0f);
    t.Kill();
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStart) {
    Prop p;
    p.value = 3.0f;
    p.To(-5.0f, 1.0f).SetRelative();
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(p.value, -2.0f);

    // With a delay the start is where the value stands after it.
    Prop q;
    q.To(1.0f, 0.5f).SetRelative().SetDelay(0.25f);
    Step(1, 0.125f);
    q.value = 10.0f;
    // The first 0.125 s finish the delay and the remaining 0.625 s are more than the tween's 0.5,
    // so it ends at 10 + 1.
    Step(3, 0.25f);
    EXPECT_FLOAT_EQ(q.value, 11.0f);
}

TEST_F(TweenTest, KillStopsWhereItStandsCompleteJumpsToTheEnd) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*finish)(Tween&);
        float value;
        int completions;
    };
    const Case cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, 0.5f, 0},
        {"kill and complete", [](Tween& t) { t.Kill(true); }, 1.0f, 1},
        {"complete", [](Tween& t) { t.Complete(); }, 1.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prop p;
        int completions = 0;
        Tween t = p.To(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        Step(2, 0.25f);
        c.finish(t);
        EXPECT_FLOAT_EQ(p.value, c.value);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(t.IsActive());
        // The handle still refers to a finished tween. Neither call may move the value or run the
        // completion again, and later frames may not either.
        t.Complete();  // a second finish does nothing
        t.Kill(true);
        Step(4, 0.25f);
        EXPECT_FLOAT_EQ(p.value, c.value);
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweenTest, CompleteLandsOnTheEndOfTheFinalLoop) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float value;
    };
    // Each case is stopped 1.25 s in, during loop 2. The endless one has no final loop, so it ends
    // at loop 2's end: 1 + 1 = 2.
    const Case cases[] = {
        {"yoyo, even count ends at the start", 2, LoopType::Yoyo, 0.0f},
        {"yoyo, odd count ends at the end", 3, LoopType::Yoyo, 1.0f},
        {"incremental adds every loop", 3, LoopType::Incremental, 3.0f},
        {"endless finishes the current loop", -1, LoopType::Incremental, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prop p;
        int completions = 0;
        // No easing is named, which does not matter here because only end values are compared.
        Tween t = p.To(1.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        Step(5, 0.25f);  // inside the second loop
        t.Complete();
        EXPECT_FLOAT_EQ(p.value, c.value);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, CompleteDuringTheDelayStartsFromTheCurrentValue) {
    Prop p;
    p.value = 2.0f;
    Tween t = p.To(1.0f, 1.0f).SetRelative().SetDelay(5.0f);
    Step(1, 0.25f);
    // The delay has not run out, so no start has been read yet. Completing reads it now as 2 and
    // adds the relative 1.
    t.Complete();
    EXPECT_FLOAT_EQ(p.value, 3.0f);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    Prop a, b;
    int completions = 0;
    a.To(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    a.To(1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completions; });
    b.To(1.0f, 1.0f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    EXPECT_TRUE(platform::IsTweening(&a));
    // Both tweens of a are counted, including the one still waiting in its delay; a second kill
    // finds none.
    EXPECT_EQ(platform::KillTweens(&a), 2);
    EXPECT_EQ(platform::KillTweens(&a), 0);
    EXPECT_FALSE(platform::IsTweening(&a));
    // A null key matches no tween, so it cannot be used to kill everything.
    EXPECT_EQ(platform::KillTweens(nullptr), 0);
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    EXPECT_EQ(completions, 0);

    Prop c;
    c.To(4.0f, 1.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(platform::CompleteTweens(&c), 1);
    EXPECT_FLOAT_EQ(c.value, 4.0f);
    EXPECT_EQ(completions, 1);
    // b ended on its own during the four frames and c was completed, so the list is empty.
    EXPECT_EQ(platform::ActiveTweenCount(), 0);
}

TEST_F(TweenTest, KillByTargetWithCompleteRunsEachCallback) {
    Prop a;
    int completions = 0;
    a.To(1.0f, 1.0f).OnComplete([&] { ++completions; });
    a.To(1.0f, 2.0f).OnComplete([&] { ++completions; });
    // No frame has run yet, so both tweens go straight from their start to their end, each with
    // its own callback.
    EXPECT_EQ(platform::KillTweens(&a, true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensWhileTweensAdvance) {
    Prop a, b, c, d;
    // Declared before the callback that captures it by reference and filled in afterwards. The
    // order of creation matters, because b has to come after a in the list.
    Tween tb;
    // a's end kills b (later in the list) and every tween of a (itself), and starts one on c.
    a.To(1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        tb.Kill();
        platform::KillTweens(&a);
        c.To(1.0f, 0.5f).SetEase(Ease::Linear);
    });
    tb = b.To(1.0f, 1.0f).SetEase(Ease::Linear);
    // d's updates kill d itself in the middle of its own step.
    Tween td;
    td = d.To(1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        // The update callback sees the value already written for this frame, so d stops at 0.5 and
        // not a frame later.
        if (d.value >= 0.5f) td.Kill();
    });
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 0.0f);  // killed before its turn in the same frame
    EXPECT_FLOAT_EQ(c.value, 0.0f);  // started during the frame: moves from the next one
    Step(1, 0.25f);
    // c starts counting in this second frame: 0.25 of its 0.5 s.
    EXPECT_FLOAT_EQ(c.value, 0.5f);
    EXPECT_FLOAT_EQ(d.value, 0.5f);
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(c.value, 1.0f);
    EXPECT_FLOAT_EQ(d.value, 0.5f);
    EXPECT_EQ(platform::ActiveTweenCount(), 0);
}

TEST_F(TweenTest, ACompletionThatKillsAllTweensIsSafe) {
    std::vector<Prop> props(5);
    // The first completion completes the other four, whose callbacks make the same call again from
    // inside it. Every tween must still land on its end and leave the list.
    for (auto& p : props) p.To(1.0f, 0.25f).OnComplete([] { platform::KillAllTweens(true); });
    Step(2, 0.25f);
    for (const auto& p : props) EXPECT_FLOAT_EQ(p.value, 1.0f);
    EXPECT_EQ(platform::ActiveTweenCount(), 0);
}

TEST_F(TweenTest, CompletionsRunByAKillByKeyMayChangeTheList) {
    Prop a, b, fresh;
    a.To(1.0f, 1.0f).OnComplete([&] {
        platform::KillAllTweens();                   // drops b while the kill walks the list
        fresh.To(2.0f, 0.5f).SetEase(Ease::Linear);  // and starts a new tween
    });
    a.To(1.0f, 2.0f);
    b.To(1.0f, 1.0f);
    // Only tweens this call finished itself are counted. The callback of the first removes the
    // second before its turn, and fresh must survive the walk that is still going on.
    EXPECT_EQ(platform::KillTweens(&a, true), 1);  // the second of a was killed by the first
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_EQ(platform::ActiveTweenCount(), 1);
    Step(2, 0.25f);
    // b was dropped without completing, so it never left 0.
    EXPECT_FLOAT_EQ(b.value, 0.0f);
    EXPECT_FLOAT_EQ(fresh.value, 2.0f);
}

TEST_F(TweenTest, AFreedLinkedObjectIsNeverTouched) {
    struct Thing : platform::Object {
        float value = 0.0f;
    };
    auto thing = std::make_unique<Thing>();
    Thing* raw = thing.get();
    int completions = 0;
    // The getter and setter hold a bare pointer, which does not keep the object alive. SetLink
    // ties the tween to the object, so that neither is called once it is gone.
    Tween t = platform::To(
                  raw, [raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 1.0f, 1.0f)
                  .SetLink(*raw)
                  .OnComplete([&] { ++completions; });
    Step(1, 0.25f);
    EXPECT_GT(raw->value, 0.0f);
    thing.reset();
    Step(4, 0.25f);  // under AddressSanitizer a write here would be caught
    // Completing would normally write the end value and run the callback; with the object freed it
    // must do neither.
    t.Complete();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, UnscaledTweensRunOnRealTime) {
    Prop game, real;
    game.To(1.0f, 1.0f).SetEase(Ease::Linear);
    real.To(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // The first argument is game time and the second real time, so only the tween set to real time
    // moves.
    platform::AdvanceTweens(0.0f, 0.5f);  // game time paused
    EXPECT_FLOAT_EQ(game.value, 0.0f);
    EXPECT_FLOAT_EQ(real.value, 0.5f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Prop p;
    Tween t = p.To(1.0f, 1.0f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // A whole second passes while paused. None of it may be made up after Play, so the next frame
    // goes from 0.25 to 0.5.
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.25f);
    t.Play();
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
}

TEST_F(TweenTest, WithoutAutoKillATweenStaysForRestart) {
    Prop p;
    int completions = 0;
    Tween t = p.To(1.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completions; });
    // 0.75 s run past the 0.5 s end. The tween stays on the list as active and complete, but no
    // longer plays.
    Step(3, 0.25f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    // Restart writes the start value at once, without waiting for a frame. The second run then
    // reports its own completion.
    EXPECT_FLOAT_EQ(p.value, 0.0f);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    Step(1, 0.25f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, SpeedBasedTweensTakeTheirTimeFromTheDistance) {
    glm::vec2 v{0.0f, 0.0f};
    Tween t = platform::To(
                  &v, [&] { return v; }, [&](glm::vec2 x) { v = x; }, glm::vec2(3.0f, 4.0f), 2.0f)  // 2 units/s
                  .SetSpeedBased()
                  .SetEase(Ease::Linear);
    // The distance is the length of (3, 4), which is 5, and not the sum of the components.
    Step(5, 0.5f);  // 5 units take 2.5 s
    EXPECT_FLOAT_EQ(v.x, 3.0f);
    EXPECT_FLOAT_EQ(v.y, 4.0f);
    EXPECT_TRUE(t.IsActive() == false);
}

TEST_F(TweenTest, SpeedBasedIsReadAtTheStart) {
    Prop p;
    Tween t = p.To(6.0f, 2.0f).SetSpeedBased().SetEase(Ease::Linear);
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(p.value, 1.0f);
    // The duration is asked for after a frame because it depends on the start value: 6 units at 2
    // per second make 3 s.
    EXPECT_FLOAT_EQ(t.Duration(), 3.0f);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheEndInTheFirstFrame) {
    Prop p;
    int completions = 0;
    p.To(5.0f, 0.0f).OnComplete([&] { ++completions; });
    // Both the frame and the tween are 0 s long. The end must be reached without dividing one by
    // the other.
    Step(1, 0.0f);
    EXPECT_FLOAT_EQ(p.value, 5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ColourAndRotationTweens) {
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 0.0f};
    platform::To(
        &colour, [&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(1.0f, 0.0f, 0.5f, 1.0f), 1.0f)
        .SetEase(Ease::Linear);
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    platform::To(
        &rotation, [&] { return rotation; }, [&](glm::quat q) { rotation = q; }, quarter, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Incremental);
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    // Half of a quarter turn is 45 degrees; a tolerance is needed because the angle goes through
    // trigonometry.
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);
    Step(6, 0.25f);
    // The colour tween was over after 1 s, and the further frames for the rotation must not
    // disturb it.
    EXPECT_EQ(colour, glm::vec4(1.0f, 0.0f, 0.5f, 1.0f));
    // Two incremental quarter turns make a half turn about y.
    const glm::vec3 x = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(x.x, -1.0f, 1e-5f);
    EXPECT_NEAR(x.z, 0.0f, 1e-5f);
}

TEST_F(TweenTest, VirtualTweenReportsItsValue) {
    std::vector<float> seen;
    platform::Virtual(10.0f, 20.0f, 1.0f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Step(4, 0.25f);
    // The first report comes after the first frame, so 10 itself is not seen, and the last one is
    // exactly the end value.
    EXPECT_EQ(seen, (std::vector<float>{12.5f, 15.0f, 17.5f, 20.0f}));
}

TEST_F(TweenTest, AnEmptyHandleIgnoresEverything) {
    Tween t;
    // Setters on an empty handle can still be chained. The callback would fail the test if any of
    // the finishing calls below ran it.
    t.SetEase(Ease::Linear).SetDelay(1.0f).SetLoops(2).OnComplete([] { FAIL(); });
    t.Kill(true);
    t.Complete();
    t.Restart();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // An empty handle reports 0, which keeps it apart from the -1 of an endless tween.
    EXPECT_EQ(t.Duration(), 0.0f);
}

}  // namespace
