#pragma once
// The back ends' synthesiser: renders a tone recipe (platform/facilities/ToneRecipe.hpp) as
// 16-bit mono samples, for sound groups that have no recording.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/facilities/ToneRecipe.hpp"

namespace platform {

constexpr int kToneSampleRate = 44100;  // samples per second

// The samples of `recipe`: its notes mixed, the echo's repeats after them, as long as the last
// note (plus the echo's tail). Every note fades in and out over at least a few milliseconds, so
// no sound starts or ends with a click; a mix louder than full scale is clipped there.
std::vector<int16_t> RenderTone(const ToneRecipe& recipe);

// The sound of a group that has neither recording nor recipe: a short blip whose pitch comes
// from the name, so a missing sound is still heard and two missing ones differ.
ToneRecipe PlaceholderTone(const std::string& group);

// What a back end plays for `group` when it has no recording: its recipe in `recipes`, else the
// placeholder.
std::vector<int16_t> SynthesiseGroup(const ToneRecipeBook& recipes, const std::string& group);

// Levels of rendered samples, in decibels of full scale (0 dB = the loudest a sample holds).
struct ToneLevels {
    float seconds = 0.0f;       // length
    float peakDb = -120.0f;     // the loudest sample
    float loudnessDb = -120.0f; // root mean square of the loudest 50 ms: what the ear compares
};

// The length and levels of `samples` at kToneSampleRate.
ToneLevels MeasureTone(const std::vector<int16_t>& samples);

}  // namespace platform
