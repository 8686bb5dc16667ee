/*
 * Checks two parts of the desktop platform layer: the queue that hands pointer events out frame by
 * frame, and the generator of sound samples. The queue tests push several events first and then
 * pull frames, as when input piles up between two frames. The sound tests ask for a group by name
 * and judge the returned 16-bit samples by pitch, peak and ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/PointerQueue.hpp"
#include "platform/sdl/ToneSynth.hpp"

using platform::sdl::PointerQueue;

TEST(PointerQueue, AQuickClickBetweenFramesTakesTwoFrames) {
    PointerQueue q;
    q.Push(true, {10, 20});
    q.Push(false, {10, 20});
    auto first = q.NextFrame();
    EXPECT_TRUE(first.down);
    auto second = q.NextFrame();
    EXPECT_FALSE(second.down);
    EXPECT_EQ(second.position, glm::vec2(10, 20));
    EXPECT_TRUE(q.Empty());
}

TEST(PointerQueue, MovesWithinAFrameCollapseToTheLast) {
    PointerQueue q;
    q.Push(true, {0, 0});
    q.Push(true, {5, 0});
    q.Push(true, {9, 3});
    auto frame = q.NextFrame();
    EXPECT_TRUE(frame.down);
    EXPECT_EQ(frame.position, glm::vec2(9, 3));
    // Nothing new: the pointer stays where and as it was.
    auto still = q.NextFrame();
    EXPECT_TRUE(still.down);
    EXPECT_EQ(still.position, glm::vec2(9, 3));
}

TEST(PointerQueue, TwoClicksInOneGapPlayOutOverFourFrames) {
    PointerQueue q;
    for (int i = 0; i < 2; ++i) {
        q.Push(true, {1, 1});
        q.Push(false, {1, 1});
    }
    std::vector<bool> states;
    // Two clicks are four changes of state, handed out one per frame; the fifth call finds nothing
    // queued and repeats the last release.
    for (int i = 0; i < 5; ++i) states.push_back(q.NextFrame().down);
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false, false}));
}

namespace {

// Rising sign changes per sample: twice the pitch for a plain tone.
double crossingsPerSample(const std::vector<int16_t>& s) {
    int crossings = 0;
    // Zero counts as positive, so the samples -3, 0, 4 give one crossing, not two.
    for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) && (s[i] >= 0);
    return double(crossings) / double(s.size());
}

}  // namespace

TEST(ToneSynth, SpreadNotesClimbOneStepPerNumber) {
    double previous = 0.0;
    for (int n = 1; n <= 12; ++n) {
        auto samples = platform::sdl::SynthesiseGroup("a" + std::to_string(n));
        // An empty result must stop the test here, since crossingsPerSample divides by the sample
        // count.
        ASSERT_FALSE(samples.empty()) << n;
        double pitch = crossingsPerSample(samples);
        EXPECT_GT(pitch, previous) << "a" << n;
        previous = pitch;
    }
}

TEST(ToneSynth, EveryGroupSoundsWithoutClippingOrClicks) {
    const char* groups[] = {"rotate", "flyCoinFirst", "flyCoin", "scale_slicer_down", "GAMEWIN", "GAMEFAIL",
                            "success", "flystar", "slot_appear", "slot_spin_start", "slot_spin_bleep",
                            "slot_stop_char", "timer_popup_on_click", "levelup", "Firework3", "a1", "unknown group"};
    for (const char* group : groups) {
        auto samples = platform::sdl::SynthesiseGroup(group);
        // Also guards front() and back() below, which need a non-empty vector.
        ASSERT_GT(samples.size(), 100u) << group;
        int peak = 0;
        // Widened to int first, so a sample of -32768 gives a peak of 32768 and fails the upper
        // limit.
        for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 3000) << group;
        EXPECT_LT(peak, 32767) << group;
        // Starts and ends near silence, so back-to-back plays do not click.
        EXPECT_LT(std::abs(int(samples.front())), 2000) << group;
        EXPECT_LT(std::abs(int(samples.back())), 2000) << group;
    }
}
