#pragma once
// A sound written as notes, for sound groups that have no recording: the game writes the
// recipes, the back ends render them (16-bit mono) the first time a group is played.
#include <map>
#include <string>
#include <vector>

namespace platform {

// The shape of a note's wave.
enum class ToneWave {
    Sine,      // pure, round
    Triangle,  // a little reedy, like a soft woodwind
    Square,    // hollow and bright; rounded, so it never buzzes
    Noise,     // hiss, for bursts and swishes; the pitch fields are ignored
};

// One note: a tone (or hiss) with its pitch glide, loudness envelope and timbre.
struct ToneNote {
    float start = 0.0f;     // seconds from the start of the sound
    float seconds = 0.1f;   // length, release included
    float fromHz = 440.0f;  // pitch at the note's start
    float toHz = 0.0f;      // pitch at its end, reached on an even glide in octaves; 0 holds fromHz
    ToneWave wave = ToneWave::Sine;
    float level = 0.5f;     // peak amplitude, 1 = full scale; notes that overlap add up
    float attack = 0.005f;  // seconds from silence to the peak
    float decay = 0.0f;     // seconds for the level to halve after the peak; 0 holds it
    float release = 0.02f;  // seconds of fade to silence at the note's end
    // A modulator at fmRatio times the pitch colours the tone (1: warm, 1.41: thin metal,
    // 3.5: bell; 0: none), fmDepth radians deep at the peak and fading with the note.
    float fmRatio = 0.0f;
    float fmDepth = 0.0f;
    float vibratoHz = 0.0f;     // pitch wobble rate
    float vibratoCents = 0.0f;  // pitch wobble depth, in hundredths of a semitone
    float lowPassHz = 0.0f;     // softens everything above this frequency; 0: no filter
};

// A whole sound: its notes, mixed, and an optional echo.
struct ToneRecipe {
    std::vector<ToneNote> notes;
    float echoSeconds = 0.0f;  // delay of each repeat; 0: no echo
    float echoLevel = 0.0f;    // loudness of each repeat against the one before (0 to 0.9)
};

// Recipes by sound group name.
using ToneRecipeBook = std::map<std::string, ToneRecipe>;

}  // namespace platform
