#include "platform/backend/ToneSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// The shortest fades a note gets, whatever its recipe says: below about 2 ms a speaker clicks.
constexpr float kMinAttack = 0.002f;
constexpr float kMinRelease = 0.004f;
// The echo's tail ends when a repeat falls below this share of the sound.
constexpr float kEchoFloor = 0.02f;

int toSamples(float seconds) { return int(std::lround(double(std::max(seconds, 0.0f)) * kToneSampleRate)); }

float waveAt(ToneWave wave, double phase, uint32_t& noise) {
    switch (wave) {
        case ToneWave::Sine: return float(std::sin(phase));
        case ToneWave::Triangle: return float(std::asin(std::sin(phase)) * (2.0 / 3.14159265358979));
        // tanh rounds the square's edges: its upper harmonics fall away instead of buzzing.
        case ToneWave::Square: return float(std::tanh(3.0 * std::sin(phase)) / std::tanh(3.0));
        case ToneWave::Noise:
            noise = noise * 1664525u + 1013904223u;
            return float(int32_t(noise >> 8) - 0x800000) / float(0x800000);
    }
    return 0.0f;
}

void mixNote(const ToneNote& note, uint32_t seed, std::vector<float>& mix) {
    const int first = toSamples(note.start);
    const int count = std::min(toSamples(note.seconds), int(mix.size()) - first);
    if (count <= 1) return;
    float attack = float(toSamples(std::max(note.attack, kMinAttack)));
    float release = float(toSamples(std::max(note.release, kMinRelease)));
    // A note too short for both fades shares its length between them.
    if (attack + release > float(count)) {
        float scale = float(count) / (attack + release);
        attack *= scale;
        release *= scale;
    }
    const float toHz = note.toHz > 0.0f ? note.toHz : note.fromHz;
    const double glide = std::log2(double(toHz) / double(std::max(note.fromHz, 1.0f)));
    const double alpha = note.lowPassHz > 0.0f ? 1.0 - std::exp(-kTwoPi * note.lowPassHz / kToneSampleRate) : 1.0;
    double phase = 0.0, modPhase = 0.0, stage = 0.0, filtered = 0.0;
    uint32_t noise = seed;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / kToneSampleRate;
        double hz = note.fromHz * std::exp2(glide * double(i) / double(count - 1));
        if (note.vibratoHz > 0.0f)
            hz *= std::exp2(note.vibratoCents / 1200.0 * std::sin(kTwoPi * note.vibratoHz * t));

        float envelope = 1.0f;
        if (float(i) < attack) envelope = float(i) / attack;
        else if (note.decay > 0.0f) envelope = float(std::exp2(-(double(i) - attack) / kToneSampleRate / note.decay));
        const float left = float(count - 1 - i);
        if (left < release) envelope *= left / release;

        phase += kTwoPi * hz / kToneSampleRate;
        modPhase += kTwoPi * hz * note.fmRatio / kToneSampleRate;
        const double modulation = note.fmRatio > 0.0f ? note.fmDepth * envelope * std::sin(modPhase) : 0.0;
        double s = waveAt(note.wave, phase + modulation, noise);
        // Two gentle stages: one alone leaves a hiss's top audible.
        stage += alpha * (s - stage);
        filtered += alpha * (stage - filtered);
        mix[size_t(first + i)] += note.level * envelope * float(filtered);
    }
}

}  // namespace

std::vector<int16_t> RenderTone(const ToneRecipe& recipe) {
    int length = 0;
    for (const ToneNote& note : recipe.notes)
        length = std::max(length, toSamples(note.start) + toSamples(note.seconds));
    if (length == 0) return {};
    const int delay = toSamples(recipe.echoSeconds);
    const float echo = std::clamp(recipe.echoLevel, 0.0f, 0.9f);
    const bool echoes = delay > 0 && echo > 0.0f;
    if (echoes) length += delay * int(std::ceil(std::log(kEchoFloor) / std::log(echo)));

    std::vector<float> mix(size_t(length), 0.0f);
    uint32_t seed = 0x9E3779B9u;
    for (const ToneNote& note : recipe.notes) mixNote(note, seed += 0x7F4A7C15u, mix);
    // Each repeat feeds the next: a fading train of echoes, as from a far wall. The sound ends
    // with the last repeat's end, silent as every note's end is.
    if (echoes)
        for (size_t i = size_t(delay); i < mix.size(); ++i) mix[i] += echo * mix[i - size_t(delay)];

    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        samples[i] = int16_t(std::lround(std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f));
    return samples;
}

ToneRecipe PlaceholderTone(const std::string& group) {
    uint32_t hash = 2166136261u;
    for (char c : group) hash = (hash ^ uint8_t(c)) * 16777619u;
    ToneNote blip;
    blip.seconds = 0.08f;
    blip.fromHz = 500.0f + float(hash % 1000u);
    blip.level = 0.4f;
    blip.decay = 0.03f;
    return ToneRecipe{{blip}};
}

std::vector<int16_t> SynthesiseGroup(const ToneRecipeBook& recipes, const std::string& group) {
    auto found = recipes.find(group);
    return RenderTone(found != recipes.end() ? found->second : PlaceholderTone(group));
}

ToneLevels MeasureTone(const std::vector<int16_t>& samples) {
    auto decibels = [](double amplitude) { return float(20.0 * std::log10(std::max(amplitude, 1e-6))); };
    ToneLevels levels;
    levels.seconds = float(samples.size()) / kToneSampleRate;
    if (samples.empty()) return levels;
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    levels.peakDb = decibels(peak / 32767.0);
    // A sound shorter than the window is measured over its own length.
    const size_t window = std::min(samples.size(), size_t(toSamples(0.05f)));
    double sum = 0.0, loudest = 0.0;
    for (size_t i = 0; i < samples.size(); ++i) {
        double s = samples[i] / 32767.0;
        sum += s * s;
        if (i >= window) {
            double old = samples[i - window] / 32767.0;
            sum -= old * old;
        }
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    levels.loudnessDb = decibels(std::sqrt(std::max(loudest, 0.0) / double(window)));
    return levels;
}

}  // namespace platform
