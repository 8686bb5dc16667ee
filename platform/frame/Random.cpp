/*
 * Draws whole and real numbers from one process-wide generator, which either seeding call
 * restarts; every RandomRange result passes through `recorded`, which shows it to the installed
 * recorder and returns it unchanged.
 */
#include "platform/frame/Random.hpp"

#include <cmath>
#include <random>
#include <utility>

#include "platform/frame/ProcessRecords.hpp"

namespace platform {
namespace {
std::mt19937& source() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

std::function<void(const RandomDraw&)>& recorder() {
    static std::function<void(const RandomDraw&)> instance;
    return instance;
}

// Clears only the recorder: the generator keeps its position, so a repeatable run still needs
// SeedRandom.
[[maybe_unused]] const bool resetRegisteredRandomRecorder =
    ProcessRecords::RegisterReset("random recorder", [] { recorder() = {}; });

template <typename T>
T recorded(bool whole, T a, T b, T value) {
    if (recorder()) recorder()(RandomDraw{whole, double(a), double(b), double(value)});
    return value;
}

}  // namespace

void SeedRandom(uint32_t seed) { source().seed(seed); }
void SeedRandomFromEntropy() { source().seed(std::random_device{}()); }

int RandomRange(int a, int b) {
    // Returns without touching the generator, so an empty range does not shift later draws; below,
    // b > a keeps b - 1 from overflowing.
    if (b <= a) return recorded(true, a, b, a);
    return recorded(true, a, b, std::uniform_int_distribution<int>(a, b - 1)(source()));
}

float RandomRange(float a, float b) {
    if (b <= a) return recorded(false, a, b, a);
    // Both ends included: draw on a closed grid of 2^24 steps.
    uint32_t step = std::uniform_int_distribution<uint32_t>(0, 1u << 24)(source());
    // A float holds 2^24 exactly, so the top step gives a fraction of 1; from 2 to 4, step 2^23
    // gives 3.
    return recorded(false, a, b, a + (b - a) * (float(step) / float(1u << 24)));
}

int RoundToInt(float value) { return int(std::nearbyint(value)); }  // default rounding mode: halves to even

void SetRandomRecorder(std::function<void(const RandomDraw&)> r) { recorder() = std::move(r); }

}  // namespace platform
