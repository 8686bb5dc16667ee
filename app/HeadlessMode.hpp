#pragma once
// The game without a window: the real start-up and scenes, frames simulated at 60 a second,
// sounds, haptics and store-page requests recorded instead of played.
#include "app/Options.hpp"

namespace app {

// Frames a headless run lasts without --frames: ten simulated seconds.
inline constexpr int DefaultHeadlessFrames = 600;

// Runs options.frames frames (or DefaultHeadlessFrames) of the game scene, or of the ball demo
// with --demo, then returns the process exit code (0, or 2 when the start-up failed).
int RunHeadless(const Options& options);

}  // namespace app
