#include "zoo/FlyStarAnimation.hpp"

#include <cmath>

int FlyStarAnimation::IconCount(int coinAdd) {
    if (coinAdd <= 50) return 10;
    if (coinAdd >= 500) return 50;
    return int(std::lround(float(coinAdd - 50) / 15.0f)) + 10;
}

std::vector<int> FlyStarAnimation::Shares(int coinAdd) {
    const int icons = IconCount(coinAdd);
    std::vector<int> shares(size_t(icons), coinAdd / icons);
    shares[0] += coinAdd % icons;
    return shares;
}

float FlyStarAnimation::Spread(float canvasWidth, int icons) { return canvasWidth / (4.625f - 0.0625f * float(icons)); }

void FlyStarAnimation::FlyStar(int, glm::vec3, std::function<void()>) {
    // ZOO-SCAFFOLD
}
