#include "platform/frame/Random.hpp"

#include <cmath>
#include <random>

namespace platform {
namespace {
std::mt19937& source() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
}  // namespace

void SeedRandom(uint32_t seed) { source().seed(seed); }
void SeedRandomFromEntropy() { source().seed(std::random_device{}()); }

int RandomRange(int a, int b) {
    if (b <= a) return a;
    return std::uniform_int_distribution<int>(a, b - 1)(source());
}

float RandomRange(float a, float b) {
    if (b <= a) return a;
    // Both ends included: draw on a closed grid of 2^24 steps.
    uint32_t step = std::uniform_int_distribution<uint32_t>(0, 1u << 24)(source());
    return a + (b - a) * (float(step) / float(1u << 24));
}

int RoundToInt(float value) { return int(std::nearbyint(value)); }  // default rounding mode: halves to even

}  // namespace platform
