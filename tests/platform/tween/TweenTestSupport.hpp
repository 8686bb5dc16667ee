#pragma once
// A clean tween list per test and fixed-step frames.

#include <gtest/gtest.h>

#include "platform/tween/Tween.hpp"

namespace tween_test {

class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::KillAllTweens();
    platform::SetDefaultEase(platform::Ease::OutQuad);
  }
  void TearDown() override {
    platform::KillAllTweens();
    platform::SetDefaultEase(platform::Ease::OutQuad);
  }
  // Runs `frames` frames of `seconds` game and real time each.
  static void Step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) platform::AdvanceTweens(seconds, seconds);
  }
};

}  // namespace tween_test
