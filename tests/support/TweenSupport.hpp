#pragma once
// Tween tests' frames and a float property to tween. The tween list and the default easing
// are process-wide records: the test main resets them around every test.
#include <gtest/gtest.h>

#include "platform/tween/Tween.hpp"

namespace tween_test {

class TweenFixture : public ::testing::Test {
protected:
    // Runs `frames` frames of `seconds` game and real time each.
    static void Step(int frames, float seconds) {
        for (int i = 0; i < frames; ++i) platform::AdvanceTweens(seconds, seconds);
    }
};

// A float property; its address is the key of its tweens.
struct Prop {
    float value = 0.0f;
    // A tween of `value` to `end` over `duration` seconds, with the default easing.
    platform::Tween To(float end, float duration) {
        return platform::To(this, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // The same tween with linear easing, so a test can read progress straight off the value.
    platform::Tween LinearTo(float end, float duration) { return To(end, duration).SetEase(platform::Ease::Linear); }
};

}  // namespace tween_test
