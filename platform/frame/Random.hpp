#pragma once
#include <cstdint>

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

}  // namespace platform
