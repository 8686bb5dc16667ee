#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// The game's one random source. Unseeded (from entropy) unless Seed is called.
void SeedRandom(uint32_t seed);
void SeedRandomFromEntropy();
// A whole number from a to b - 1 (b excluded); a when b <= a.
int RandomRange(int a, int b);
// A real number from a to b, both included.
float RandomRange(float a, float b);
// Nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4).
int RoundToInt(float value);

// One call of RandomRange as a recorder sees it: the range asked for and what it gave (an empty
// range, which gives its lower bound without drawing, is handed over too).
struct RandomDraw {
    bool whole = true;  // RandomRange(int, int); false: RandomRange(float, float)
    double a = 0.0;
    double b = 0.0;
    double value = 0.0;
};
// Hands every later call of RandomRange to `recorder` as it returns, so a test can follow the
// order in which the game draws; an empty one stops it. Cleared with the process-wide records.
void SetRandomRecorder(std::function<void(const RandomDraw&)> recorder);

}  // namespace platform
