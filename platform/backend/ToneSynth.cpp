#include "platform/backend/ToneSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace platform {
namespace {

enum class Wave { Sine, Square, Noise };

// One segment: a tone gliding from `from` to `to` hertz.
struct Note {
    float from, to;
    float seconds;
    Wave wave;
    float volume;
};

void render(const std::vector<Note>& notes, std::vector<int16_t>& out) {
    uint32_t noise = 22222;
    for (const Note& note : notes) {
        int count = int(note.seconds * kToneSampleRate);
        double phase = 0.0;
        for (int i = 0; i < count; ++i) {
            float t = float(i) / float(std::max(count - 1, 1));
            float freq = note.from + (note.to - note.from) * t;
            phase += 2.0 * 3.14159265358979 * freq / kToneSampleRate;
            float s;
            if (note.wave == Wave::Sine) s = float(std::sin(phase));
            else if (note.wave == Wave::Square) s = std::sin(phase) >= 0.0 ? 0.6f : -0.6f;
            else {
                noise = noise * 1664525u + 1013904223u;
                s = float(int32_t(noise >> 16) - 32768) / 32768.0f;
            }
            // A quick attack and an exponential fall keep every note free of clicks.
            float attack = std::min(1.0f, float(i) / (0.005f * kToneSampleRate));
            float release = std::exp(-4.0f * t) * (1.0f - t);
            out.push_back(int16_t(std::clamp(s * attack * release * note.volume, -1.0f, 1.0f) * 30000.0f));
        }
    }
}

float pentatonic(int step) {
    static const int kSemitones[5] = {0, 2, 4, 7, 9};
    int octave = step / 5, degree = step % 5;
    return 523.25f * std::pow(2.0f, float(octave * 12 + kSemitones[degree]) / 12.0f);  // from C5
}

}  // namespace

std::vector<int16_t> SynthesiseGroup(const std::string& group) {
    std::vector<Note> notes;
    if (group.size() >= 2 && group[0] == 'a' && std::all_of(group.begin() + 1, group.end(), ::isdigit)) {
        int step = std::clamp(std::atoi(group.c_str() + 1), 1, 12) - 1;
        float f = pentatonic(step);
        notes = {{f, f, 0.22f, Wave::Sine, 0.7f}};
    } else {
        static const std::map<std::string, std::vector<Note>> kRecipes = {
            {"rotate", {{1400, 1100, 0.05f, Wave::Sine, 0.6f}}},
            {"flyCoinFirst", {{1200, 1600, 0.06f, Wave::Sine, 0.5f}, {1600, 2000, 0.08f, Wave::Sine, 0.5f}}},
            {"flyCoin", {{1800, 2200, 0.07f, Wave::Sine, 0.5f}}},
            {"scale_slicer_down", {{900, 300, 0.16f, Wave::Sine, 0.8f}}},
            {"GAMEWIN", {{523, 523, 0.12f, Wave::Square, 0.4f}, {659, 659, 0.12f, Wave::Square, 0.4f},
                         {784, 784, 0.12f, Wave::Square, 0.4f}, {1046, 1046, 0.35f, Wave::Square, 0.4f}}},
            {"GAMEFAIL", {{392, 392, 0.18f, Wave::Square, 0.4f}, {330, 330, 0.18f, Wave::Square, 0.4f},
                          {262, 240, 0.4f, Wave::Square, 0.4f}}},
            {"success", {{784, 784, 0.1f, Wave::Sine, 0.6f}, {1175, 1175, 0.22f, Wave::Sine, 0.6f}}},
            {"flystar", {{2000, 2600, 0.09f, Wave::Sine, 0.45f}}},
            {"slot_appear", {{600, 1200, 0.2f, Wave::Sine, 0.5f}}},
            {"slot_spin_start", {{300, 900, 0.25f, Wave::Square, 0.3f}}},
            {"slot_spin_bleep", {{1200, 1200, 0.04f, Wave::Square, 0.6f}}},
            {"slot_stop_char", {{900, 600, 0.12f, Wave::Square, 0.35f}}},
            {"timer_popup_on_click", {{1000, 1000, 0.05f, Wave::Sine, 0.5f}, {1300, 1300, 0.05f, Wave::Sine, 0.5f}}},
            {"levelup", {{660, 660, 0.1f, Wave::Sine, 0.6f}, {880, 880, 0.1f, Wave::Sine, 0.6f},
                         {1320, 1320, 0.25f, Wave::Sine, 0.6f}}},
            {"Firework3", {{0, 0, 0.5f, Wave::Noise, 0.5f}}},
        };
        auto found = kRecipes.find(group);
        if (found != kRecipes.end()) {
            notes = found->second;
        } else {
            uint32_t h = 2166136261u;
            for (char c : group) h = (h ^ uint8_t(c)) * 16777619u;
            float f = 500.0f + float(h % 1000u);
            notes = {{f, f, 0.08f, Wave::Sine, 0.5f}};
        }
    }
    std::vector<int16_t> samples;
    render(notes, samples);
    return samples;
}

}  // namespace platform
