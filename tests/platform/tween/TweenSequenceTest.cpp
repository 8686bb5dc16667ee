/*
 * Checks that a sequence plays its child tweens and callbacks as one timeline that can be delayed,
 * eased, looped, completed and killed as a whole. Each test builds the timeline first, then
 * advances time in chosen steps and compares the animated values, the callback counts or the log
 * with what the timeline should show at that moment. Building has to come before the first frame,
 * because a started sequence takes no more children. Callbacks capture locals by reference, so
 * those locals must outlive the sequence.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tween/TweenSequence.hpp"
#include "tests/support/TweenSupport.hpp"

namespace {

using platform::Ease;
using platform::LoopType;
using platform::Tween;
using platform::TweenSequence;
using tween_test::Prop;
using tween_test::TweenFixture;

using TweenSequenceTest = TweenFixture;

TEST_F(TweenSequenceTest, AppendJoinAndInsertPlaceTweensOnOneTimeline) {
    Prop a, b, c, d;
    TweenSequence s = platform::NewTweenSequence();
    s.Append(a.LinearTo(1.0f, 1.0f))            // 0 .. 1
        .Join(b.LinearTo(1.0f, 0.5f))           // 0 .. 0.5
        .Append(c.LinearTo(1.0f, 1.0f))         // 1 .. 2
        .Insert(0.5f, d.LinearTo(1.0f, 2.0f));  // 0.5 .. 2.5
    // The length is the latest end on the timeline, here d's 0.5 + 2, and not the sum of the
    // children.
    EXPECT_FLOAT_EQ(s.TimelineLength(), 2.5f);

    struct Expect {
        float time, a, b, c, d;
    };
    // At 1.5 s, for example, c is 0.5 s into its second and d is 1 s into its two, so both show
    // 0.5.
    const Expect expected[] = {
        {0.25f, 0.25f, 0.5f, 0.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f, 0.0f},  {1.0f, 1.0f, 1.0f, 0.0f, 0.25f},
        {1.5f, 1.0f, 1.0f, 0.5f, 0.5f},   {2.0f, 1.0f, 1.0f, 1.0f, 0.75f}, {2.5f, 1.0f, 1.0f, 1.0f, 1.0f},
    };
    float now = 0.0f;
    for (const auto& e : expected) {
        // The times are absolute, so each frame advances by the difference from the row before;
        // the frames are deliberately not all equal.
        Step(1, e.time - now);
        now = e.time;
        SCOPED_TRACE(e.time);
        EXPECT_FLOAT_EQ(a.value, e.a);
        EXPECT_FLOAT_EQ(b.value, e.b);
        EXPECT_FLOAT_EQ(c.value, e.c);
        EXPECT_FLOAT_EQ(d.value, e.d);
    }
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, IntervalsCallbacksAndChildDelaysShiftTheTimeline) {
    Prop a, b;
    std::vector<std::string> log;
    TweenSequence s = platform::NewTweenSequence();
    s.AppendCallback([&] { log.push_back("start"); })
        .Append(a.LinearTo(1.0f, 0.5f).OnComplete([&] { log.push_back("a"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("gap over"); })
        .Append(b.LinearTo(1.0f, 0.5f).SetDelay(0.25f))  // starts at 1.25
        .InsertCallback(0.25f, [&] { log.push_back("quarter"); })
        .OnComplete([&] { log.push_back("done"); });
    // a takes 0.5, the interval 0.5, the delay of b 0.25 and b itself 0.5, which makes 1.75.
    EXPECT_FLOAT_EQ(s.TimelineLength(), 1.75f);
    Step(1, 0.25f);
    // Callbacks run in timeline order: "quarter" was added last but sits at 0.25, before the end
    // of a.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "quarter"}));
    Step(4, 0.25f);  // 1.25
    EXPECT_EQ(log, (std::vector<std::string>{"start", "quarter", "a", "gap over"}));
    // At 1.25 the delay of b has just run out, so it has not moved yet.
    EXPECT_FLOAT_EQ(b.value, 0.0f);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    Step(1, 0.25f);
    EXPECT_EQ(log.back(), "done");
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(TweenSequenceTest, ChildrenReadTheirStartWhenTheSequenceReachesThem) {
    Prop p;
    TweenSequence s = platform::NewTweenSequence();
    s.Append(p.LinearTo(2.0f, 1.0f)).Append(p.LinearTo(1.0f, 1.0f).SetRelative());
    Step(4, 0.5f);
    // The second child reads 2 when it begins and adds 1. Read while building, its start would
    // have been 0 and the result 1.
    EXPECT_FLOAT_EQ(p.value, 3.0f);
}

TEST_F(TweenSequenceTest, ABigStepThroughSeveralTweensOnOnePropertyEndsRight) {
    Prop p;
    TweenSequence s = platform::NewTweenSequence();
    s.Append(p.LinearTo(5.0f, 0.25f)).Append(p.LinearTo(-1.0f, 0.25f)).Append(p.LinearTo(2.0f, 0.25f));
    // One frame passes the whole 0.75 s, so the children must land in timeline order; any other
    // order would leave 5 or -1.
    Step(1, 10.0f);
    EXPECT_FLOAT_EQ(p.value, 2.0f);
}

TEST_F(TweenSequenceTest, LoopsReplayOrReverseTheTimeline) {
    struct Case {
        const char* name;
        LoopType type;
        std::vector<float> loopEnds;  // value of the second tween after each loop
        int callbacks;                // times the callback at 0.5 s ran over the three loops
    };
    const Case cases[] = {
        {"restart", LoopType::Restart, {1.0f, 1.0f, 1.0f}, 3},
        {"yoyo", LoopType::Yoyo, {1.0f, 0.0f, 1.0f}, 2},  // quiet on the way back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These locals live for one case only. The three whole loops finish the sequence before
        // they go out of scope.
        Prop a, b;
        int calls = 0;
        int completions = 0;
        TweenSequence s = platform::NewTweenSequence();
        s.Append(a.LinearTo(1.0f, 0.5f)).AppendCallback([&] { ++calls; }).Append(b.LinearTo(1.0f, 0.5f));
        s.SetLoops(3, c.type).OnComplete([&] { ++completions; });
        for (size_t loop = 0; loop < c.loopEnds.size(); ++loop) {
            Step(4, 0.25f);
            EXPECT_FLOAT_EQ(b.value, c.loopEnds[loop]) << "after loop " << loop;
        }
        // The yo-yo passes 0.5 s forwards in loops 1 and 3 only, hence two calls.
        EXPECT_EQ(calls, c.callbacks);
        EXPECT_EQ(completions, 1);
        // A quarter into a restarted loop the first tween plays again from its start.
    }
}

TEST_F(TweenSequenceTest, ARestartedLoopShowsTheStartValuesAgain) {
    Prop a, b;
    TweenSequence s = platform::NewTweenSequence();
    s.Append(a.LinearTo(1.0f, 0.5f)).Append(b.LinearTo(1.0f, 0.5f));
    s.SetLoops(2, LoopType::Restart);
    Step(5, 0.25f);  // 1.25: a quarter into loop 2
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    // b ended the first loop at 1, so it has to be put back to 0 although its turn in loop 2 has
    // not come.
    EXPECT_FLOAT_EQ(b.value, 0.0f);
}

TEST_F(TweenSequenceTest, KillAndCompleteActOnTheWholeSequence) {
    Prop a, b;
    int inner = 0;
    int completions = 0;
    TweenSequence s = platform::NewTweenSequence();
    s.Append(a.LinearTo(1.0f, 1.0f)).AppendCallback([&] { ++inner; }).Append(b.LinearTo(1.0f, 1.0f));
    s.OnComplete([&] { ++completions; });
    Step(2, 0.25f);
    s.Complete();
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    EXPECT_EQ(inner, 0);  // jumped over without its callbacks
    EXPECT_EQ(completions, 1);

    Prop c, d;
    TweenSequence t = platform::NewTweenSequence();
    t.Append(c.LinearTo(1.0f, 1.0f)).AppendCallback([&] { ++inner; }).Append(d.LinearTo(1.0f, 1.0f));
    // With true, the callbacks that are jumped over do run. inner was still 0, so this sequence
    // alone brings it to 1.
    t.Complete(true);
    EXPECT_EQ(inner, 1);
    EXPECT_FLOAT_EQ(d.value, 1.0f);
}

TEST_F(TweenSequenceTest, KillingByTheKeyOfATweenInsideKillsTheSequence) {
    Prop a, b;
    TweenSequence s = platform::NewTweenSequence();
    s.Append(a.LinearTo(1.0f, 1.0f)).Append(b.LinearTo(1.0f, 1.0f));
    Step(1, 0.5f);
    // Children belong to the sequence and are not counted on their own.
    EXPECT_EQ(platform::ActiveTweenCount(), 1);
    // b has not begun yet, but its key already finds the sequence, which stops a at 0.5 as well.
    EXPECT_EQ(platform::KillTweens(&b), 1);
    EXPECT_FALSE(s.IsActive());
    Step(8, 0.5f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_FLOAT_EQ(b.value, 0.0f);
}

TEST_F(TweenSequenceTest, ACallbackInsideMayKillItsOwnSequence) {
    Prop a, b;
    TweenSequence s = platform::NewTweenSequence();
    s.Append(a.LinearTo(1.0f, 0.5f)).AppendCallback([&] { s.Kill(); }).Append(b.LinearTo(1.0f, 0.5f));
    // The callback runs at 0.5 s. Had the sequence gone on, b would stand at 0.5 after the third
    // frame.
    Step(3, 0.25f);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, TheSequenceDelayAndItsTimelineEase) {
    Prop p;
    TweenSequence s = platform::NewTweenSequence();
    s.Append(p.LinearTo(1.0f, 1.0f));
    s.SetDelay(0.5f).SetEase(Ease::OutQuad);
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.0f);
    Step(2, 0.25f);
    // Half-way through the second, out-quad gives 1 - 0.5 * 0.5 = 0.75. The child is linear, so
    // the curve comes from the sequence alone.
    EXPECT_FLOAT_EQ(p.value, 0.75f);
}

TEST_F(TweenSequenceTest, NothingCanBeAddedOnceItHasStarted) {
    Prop a, b;
    TweenSequence s = platform::NewTweenSequence();
    s.Append(a.LinearTo(1.0f, 1.0f));
    Step(1, 0.25f);
    Tween late = b.LinearTo(1.0f, 0.5f);
    // The refused tween is neither taken over nor killed; it keeps running from the general list.
    s.Append(late);
    EXPECT_FLOAT_EQ(s.TimelineLength(), 1.0f);
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 1.0f);  // still a tween of its own
}

TEST_F(TweenSequenceTest, AnEmptySequenceEndsOnItsFirstFrame) {
    int completions = 0;
    TweenSequence s = platform::NewTweenSequence();
    s.OnComplete([&] { ++completions; });
    Step(1, 0.25f);
    // The timeline has zero length, so any frame reaches its end, and completion is still reported
    // once.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
