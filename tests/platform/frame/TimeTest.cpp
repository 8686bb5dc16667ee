/*
 * Moves the engine clock and the pointer forward one Tick at a time and checks what the Time and
 * Input queries then report. Both are global state, so the time scale or pointer feed is set
 * first, Engine::Tick runs next, and the frame's values are read after it.
 */
#include <gtest/gtest.h>

#include "platform/frame/Engine.hpp"
#include "platform/frame/Input.hpp"
#include "platform/frame/Time.hpp"

using namespace platform;

TEST(TimeTest, GameTimeIsRealTimeCappedAndScaled) {
    struct Case { float realDelta, timeScale, deltaTime, unscaled; };
    // The cap comes before the scale: a 5 second stall at scale 2 gives 2 * MaxDeltaTime of game
    // time, while unscaled time keeps the full 5 seconds.
    const Case cases[] = {
        {0.02f, 1.0f, 0.02f, 0.02f},
        {0.02f, 0.5f, 0.01f, 0.02f},
        {0.02f, 0.0f, 0.0f, 0.02f},
        {5.0f, 1.0f, Engine::MaxDeltaTime, 5.0f},        // a stall does not jump the game
        {5.0f, 2.0f, 2 * Engine::MaxDeltaTime, 5.0f},
        {-1.0f, 1.0f, 0.0f, 0.0f},                       // a clock going back counts as no time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.realDelta);
        Engine::Reset();  // each case from frame 0
        Time::SetTimeScale(c.timeScale);
        // This first frame makes the measured one the second, hence the frame count of 2. The
        // running totals are compared as differences, so its 0.1 seconds drop out.
        Engine::Tick(0.1f);
        double realBefore = Time::realtimeSinceStartup();
        float gameBefore = Time::time();
        Engine::Tick(c.realDelta);
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.deltaTime);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.unscaled);
        EXPECT_NEAR(Time::realtimeSinceStartup() - realBefore, c.unscaled, 1e-6);
        EXPECT_NEAR(Time::time() - gameBefore, c.deltaTime, 1e-6);
        EXPECT_EQ(Time::frameCount(), 2);
    }
    // A negative scale is held at zero: game time can stop but not run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST(TimeTest, PointerEdgesLastOneFrameAndTheLastFeedBeforeAFrameWins) {
    struct Step { bool down; float x; bool wentDown, held, wentUp; };
    // In the third step the button is still down from the second, so only held is true; the
    // release edge in the fourth is gone again in the fifth.
    const Step steps[] = {
        {false, 0, false, false, false},
        {true, 10, true, true, false},
        {true, 20, false, true, false},
        {false, 30, false, false, true},
        {false, 30, false, false, false},
    };
    for (const Step& s : steps) {
        Input::FeedPointer(!s.down, {99, 99});  // overwritten before the frame
        Input::FeedPointer(s.down, {s.x, 5});
        Engine::Tick(1.0f / 60.0f);
        SCOPED_TRACE(Time::frameCount());
        EXPECT_EQ(Input::GetMouseButtonDown(0), s.wentDown);
        EXPECT_EQ(Input::GetMouseButton(0), s.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), s.wentUp);
        EXPECT_EQ(Input::mousePosition().x, s.x);
        EXPECT_FALSE(Input::GetMouseButton(1));
        EXPECT_FALSE(Input::GetMouseButtonDown(1));
    }
}
