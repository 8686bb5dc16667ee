#include "services/SoundRecipes.hpp"

#include <cmath>
#include <string>

namespace services {
namespace {

using platform::ToneNote;
using platform::ToneRecipe;
using platform::ToneWave;

// Equal-tempered pitches (Hz) of the notes the sounds use.
constexpr float C5 = 523.25f, E5 = 659.26f, F5 = 698.46f, G5 = 783.99f;
constexpr float B4 = 493.88f, C6 = 1046.50f, E6 = 1318.51f, A6 = 1760.00f, B6 = 1975.53f;
constexpr float C7 = 2093.00f, E7 = 2637.02f, G7 = 3135.96f;

// A struck bell or coin: the modulator at 3.5 times the pitch gives a bell's uneven partials,
// at 1.41 a thin metal's; both fade with the note, so the strike is brightest.
ToneNote bell(float start, float seconds, float hz, float level, float ring, float fmRatio = 3.5f,
              float fmDepth = 1.2f) {
    return {.start = start, .seconds = seconds, .fromHz = hz, .level = level, .attack = 0.002f, .decay = ring,
            .release = seconds * 0.3f, .fmRatio = fmRatio, .fmDepth = fmDepth};
}

// A short noise burst: the snap of a click, the bang of a firework.
ToneNote burst(float start, float seconds, float level, float lowPassHz, float decay) {
    return {.start = start, .seconds = seconds, .wave = ToneWave::Noise, .level = level, .attack = 0.0005f,
            .decay = decay, .release = seconds * 0.4f, .lowPassHz = lowPassHz};
}

// The button click: a soft tick, falling in pitch, with a little snap on top.
ToneRecipe click() {
    return {{{.seconds = 0.04f, .fromHz = 1600.0f, .toHz = 900.0f, .level = 0.6f, .attack = 0.001f,
              .decay = 0.012f, .release = 0.01f},
             burst(0.0f, 0.012f, 0.25f, 4000.0f, 0.003f)}};
}

// A coin or star flight begins: a soft swish up, then two coin tings rising a fourth.
ToneRecipe coinFlightStart() {
    return {{{.seconds = 0.18f, .wave = ToneWave::Noise, .level = 0.18f, .attack = 0.08f, .release = 0.08f,
              .lowPassHz = 2500.0f},
             bell(0.05f, 0.35f, E6, 0.35f, 0.07f, 1.41f),
             bell(0.12f, 0.4f, A6, 0.35f, 0.07f, 1.41f)}};
}

// A coin packet lands on the counter: one bright ting, off the spread notes' scale so the two
// never blur; many in a row make a shower.
ToneRecipe coinLands() {
    return {{bell(0.0f, 0.22f, B6, 0.4f, 0.04f, 1.41f, 1.0f), bell(0.03f, 0.2f, E7, 0.25f, 0.035f, 1.41f, 0.8f)}};
}

// The shot ball arrives: a round, falling pop under the spread note that follows.
ToneRecipe shotLands() {
    return {{{.seconds = 0.14f, .fromHz = 620.0f, .toHz = 220.0f, .level = 0.55f, .attack = 0.002f, .decay = 0.04f,
              .release = 0.03f},
             burst(0.0f, 0.03f, 0.25f, 1800.0f, 0.008f)}};
}

// The model is won: a rising call of three notes, then a held major chord with a sparkle.
ToneRecipe fanfare() {
    auto call = [](float start, float hz) {
        return ToneNote{.start = start, .seconds = 0.16f, .fromHz = hz, .wave = ToneWave::Square, .level = 0.22f,
                        .attack = 0.005f, .decay = 0.3f, .release = 0.04f, .lowPassHz = 3500.0f};
    };
    auto held = [](float hz, ToneWave wave, float level) {
        return ToneNote{.start = 0.4f, .seconds = 1.0f, .fromHz = hz, .wave = wave, .level = level, .attack = 0.01f,
                        .decay = 0.8f, .release = 0.3f, .vibratoHz = 5.5f, .vibratoCents = 15.0f,
                        .lowPassHz = 3500.0f};
    };
    return {{call(0.0f, C5), call(0.13f, E5), call(0.26f, G5), held(C6, ToneWave::Square, 0.22f),
             held(E5, ToneWave::Triangle, 0.18f), held(G5, ToneWave::Triangle, 0.18f),
             bell(0.4f, 0.6f, C7, 0.12f, 0.15f, 3.5f, 1.0f)},
            0.11f, 0.25f};
}

// The level is lost: a sigh, two falling notes with a slow wobble over a breath of air.
ToneRecipe sigh() {
    return {{{.seconds = 0.35f, .fromHz = G5, .toHz = F5, .wave = ToneWave::Triangle, .level = 0.42f,
              .attack = 0.02f, .decay = 0.5f, .release = 0.08f, .vibratoHz = 5.0f, .vibratoCents = 12.0f},
             {.start = 0.3f, .seconds = 0.9f, .fromHz = E5, .toHz = B4, .wave = ToneWave::Triangle, .level = 0.42f,
              .attack = 0.03f, .decay = 0.6f, .release = 0.35f, .vibratoHz = 4.5f, .vibratoCents = 20.0f,
              .lowPassHz = 2500.0f},
             {.start = 0.25f, .seconds = 0.7f, .wave = ToneWave::Noise, .level = 0.12f, .attack = 0.25f,
              .release = 0.4f, .lowPassHz = 900.0f}}};
}

// A level of the stage is won: two bells a fourth apart, the second with its third above.
ToneRecipe levelDone() {
    return {{bell(0.0f, 0.45f, G5, 0.32f, 0.12f), bell(0.11f, 0.55f, C6, 0.32f, 0.12f),
             {.start = 0.11f, .seconds = 0.55f, .fromHz = E6, .level = 0.16f, .attack = 0.002f, .decay = 0.12f,
              .release = 0.15f}},
            0.09f, 0.2f};
}

// A flying star reaches the counter: a quick upward twinkle with a high glint after it.
ToneRecipe starLands() {
    return {{{.seconds = 0.3f, .fromHz = A6, .toHz = E7, .level = 0.4f, .attack = 0.004f, .decay = 0.08f,
              .release = 0.06f, .fmRatio = 2.0f, .fmDepth = 0.6f, .vibratoHz = 18.0f, .vibratoCents = 40.0f},
             {.start = 0.06f, .seconds = 0.26f, .fromHz = G7, .level = 0.18f, .attack = 0.002f, .decay = 0.05f,
              .release = 0.05f}}};
}

// The lottery wheel appears: a swoop up that lands on a chime.
ToneRecipe wheelAppears() {
    return {{{.seconds = 0.22f, .fromHz = 400.0f, .toHz = 1200.0f, .wave = ToneWave::Triangle, .level = 0.38f,
              .attack = 0.02f, .release = 0.05f},
             {.seconds = 0.22f, .wave = ToneWave::Noise, .level = 0.1f, .attack = 0.1f, .release = 0.1f,
              .lowPassHz = 2000.0f},
             bell(0.2f, 0.35f, C6, 0.42f, 0.1f, 3.5f, 0.8f)}};
}

// The wheel starts turning: a whirr revving up, its wobble like a ratchet.
ToneRecipe wheelStarts() {
    return {{{.seconds = 0.35f, .fromHz = 260.0f, .toHz = 700.0f, .wave = ToneWave::Square, .level = 0.25f,
              .attack = 0.02f, .release = 0.08f, .vibratoHz = 14.0f, .vibratoCents = 60.0f, .lowPassHz = 2000.0f},
             {.seconds = 0.35f, .wave = ToneWave::Noise, .level = 0.12f, .attack = 0.1f, .release = 0.15f,
              .lowPassHz = 1500.0f}}};
}

// The wheel passes a slot: a dry woody tick, short enough for ten a second.
ToneRecipe wheelTick() {
    return {{{.seconds = 0.035f, .fromHz = 2200.0f, .toHz = 1800.0f, .wave = ToneWave::Triangle, .level = 0.6f,
              .attack = 0.001f, .decay = 0.01f, .release = 0.01f},
             burst(0.0f, 0.008f, 0.15f, 6000.0f, 0.002f)}};
}

// The wheel stops on its prize: a clack, then a bell with its octave.
ToneRecipe wheelStops() {
    return {{{.seconds = 0.06f, .fromHz = 500.0f, .toHz = 250.0f, .level = 0.4f, .attack = 0.001f, .decay = 0.015f,
              .release = 0.02f},
             bell(0.03f, 0.5f, E6, 0.3f, 0.14f, 3.5f, 1.4f),
             {.start = 0.03f, .seconds = 0.45f, .fromHz = E7, .level = 0.12f, .attack = 0.002f, .decay = 0.1f,
              .release = 0.12f}}};
}

// A zoo's idle timer shows: a clock's tick and tock.
ToneRecipe timerShows() {
    auto tick = [](float start, float hz) {
        return ToneNote{.start = start, .seconds = 0.06f, .fromHz = hz, .wave = ToneWave::Triangle, .level = 0.6f,
                        .attack = 0.001f, .decay = 0.02f, .release = 0.015f, .lowPassHz = 5000.0f};
    };
    return {{tick(0.0f, 1250.0f), tick(0.14f, 940.0f)}};
}

// An animal's level rises: a quick climb up the major chord to a ringing top.
ToneRecipe animalLevelUp() {
    const float climb[] = {C5, E5, G5, C6, E6};
    ToneRecipe recipe{{}, 0.1f, 0.2f};
    for (int i = 0; i < 5; ++i) {
        bool top = i == 4;
        recipe.notes.push_back({.start = 0.07f * float(i), .seconds = top ? 0.55f : 0.25f, .fromHz = climb[i],
                                .wave = ToneWave::Triangle, .level = 0.32f, .attack = 0.003f,
                                .decay = top ? 0.3f : 0.12f, .release = 0.06f});
    }
    recipe.notes.push_back(bell(0.28f, 0.5f, C7, 0.12f, 0.15f));
    return recipe;
}

// A zoo's building rises a level: a firework's whistle, its bang and the crackle after.
ToneRecipe firework() {
    ToneRecipe recipe{{{.seconds = 0.45f, .fromHz = 900.0f, .toHz = 2200.0f, .level = 0.14f, .attack = 0.05f,
                        .release = 0.05f, .vibratoHz = 9.0f, .vibratoCents = 30.0f},
                       {.start = 0.45f, .seconds = 0.5f, .wave = ToneWave::Noise, .level = 0.75f, .attack = 0.003f,
                        .decay = 0.07f, .release = 0.2f, .lowPassHz = 1200.0f},
                       {.start = 0.45f, .seconds = 0.2f, .fromHz = 300.0f, .toHz = 120.0f, .level = 0.35f,
                        .attack = 0.003f, .decay = 0.05f, .release = 0.05f}},
                      0.13f,
                      0.3f};
    const float crackles[] = {0.62f, 0.68f, 0.75f, 0.79f, 0.86f, 0.93f, 1.0f, 1.08f};
    for (int i = 0; i < 8; ++i)
        recipe.notes.push_back(burst(crackles[i], 0.02f, i % 2 ? 0.22f : 0.3f, 6000.0f, 0.004f));
    return recipe;
}

// Spread note `step` (1 to 12): the major pentatonic scale climbing from C5, one step a ring,
// struck like a marimba bar (a fourth harmonic that dies quickly). Higher notes are a little
// softer, as the ear hears them louder.
ToneRecipe spreadNote(int step) {
    static const int kSemitones[5] = {0, 2, 4, 7, 9};
    const int index = step - 1;
    const float hz = C5 * std::exp2(float(12 * (index / 5) + kSemitones[index % 5]) / 12.0f);
    const float level = 0.45f - 0.008f * float(index);
    return {{{.seconds = 0.32f, .fromHz = hz, .level = level, .attack = 0.003f, .decay = 0.1f, .release = 0.08f},
             {.seconds = 0.12f, .fromHz = 4.0f * hz, .level = 0.12f, .attack = 0.002f, .decay = 0.02f,
              .release = 0.04f}}};
}

platform::ToneRecipeBook build() {
    platform::ToneRecipeBook book = {
        {"rotate", click()},
        {"flyCoinFirst", coinFlightStart()},
        {"flyCoin", coinLands()},
        {"scale_slicer_down", shotLands()},
        {"GAMEWIN", fanfare()},
        {"GAMEFAIL", sigh()},
        {"success", levelDone()},
        {"flystar", starLands()},
        {"slot_appear", wheelAppears()},
        {"slot_spin_start", wheelStarts()},
        {"slot_spin_bleep", wheelTick()},
        {"slot_stop_char", wheelStops()},
        {"timer_popup_on_click", timerShows()},
        {"levelup", animalLevelUp()},
        {"Firework3", firework()},
    };
    for (int step = 1; step <= 12; ++step) book["a" + std::to_string(step)] = spreadNote(step);
    return book;
}

}  // namespace

const platform::ToneRecipeBook& SoundRecipes() {
    static const platform::ToneRecipeBook book = build();
    return book;
}

}  // namespace services
