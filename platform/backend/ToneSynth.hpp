#pragma once
// Sounds the game makes itself for sound groups that have no WAV resource: short tones and
// sweeps in the spirit of each group's name, as 16-bit mono samples.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr int kToneSampleRate = 22050;  // samples per second

// The samples of `group`. The spread notes "a1".."a12" climb a major pentatonic scale, one
// step per number; unknown groups get a short blip whose pitch comes from the name.
std::vector<int16_t> SynthesiseGroup(const std::string& group);

}  // namespace platform
