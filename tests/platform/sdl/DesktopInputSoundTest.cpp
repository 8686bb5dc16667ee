#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend/ToneSynth.hpp"

namespace {

// Rising sign changes per sample: twice the pitch for a plain tone.
double crossingsPerSample(const std::vector<int16_t>& s) {
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) && (s[i] >= 0);
    return double(crossings) / double(s.size());
}

}  // namespace

TEST(ToneSynth, SpreadNotesClimbOneStepPerNumber) {
    double previous = 0.0;
    for (int n = 1; n <= 12; ++n) {
        auto samples = platform::SynthesiseGroup("a" + std::to_string(n));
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
        auto samples = platform::SynthesiseGroup(group);
        ASSERT_GT(samples.size(), 100u) << group;
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 3000) << group;
        EXPECT_LT(peak, 32767) << group;
        // Starts and ends near silence, so back-to-back plays do not click.
        EXPECT_LT(std::abs(int(samples.front())), 2000) << group;
        EXPECT_LT(std::abs(int(samples.back())), 2000) << group;
    }
}
