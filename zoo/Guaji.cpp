#include "zoo/Guaji.hpp"

#include <algorithm>
#include <cstdio>

#include "progress/ApplicationModel.hpp"

int Guaji::CalCoin(int zooIndex, int zooLevel, int animalLevel) {
    const auto& table = ApplicationModel::GuajiCoinLst;
    // A zoo beyond the table earns nothing: its display stays hidden.
    if (zooIndex < 0 || zooIndex >= int(table.size())) return 0;
    const std::vector<int>& row = table[size_t(zooIndex)];
    const int base = zooLevel >= 1 && zooLevel <= int(row.size()) ? row[size_t(zooLevel - 1)] : 0;
    return base + 6 * animalLevel - 6;
}

std::string Guaji::TimeText(float seconds) {
    const long total = seconds > 0.0f ? long(seconds) : 0;  // the bubble truncates the seconds
    char text[32];
    // The hours are the hours part of the span (a day wraps); a batch never waits that long.
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600 % 24, total / 60 % 60, total % 60);
    return text;
}

void Guaji::Init(int, int, int) {
    // ZOO-SCAFFOLD
}

void Guaji::init() {
    // ZOO-SCAFFOLD
}

bool Guaji::IsCanCollect() {
    // ZOO-SCAFFOLD
    return false;
}

void Guaji::OnGuajiClickDown() {
    // ZOO-SCAFFOLD
}

void Guaji::OnGuaJiClickUp(glm::vec3) {
    // ZOO-SCAFFOLD
}

void Guaji::Hide() {
    // ZOO-SCAFFOLD
}

void Guaji::SetCutoff(float) {
    // ZOO-SCAFFOLD
}

void Guaji::calCoin() {
    // ZOO-SCAFFOLD
}

void Guaji::calTime() {
    // ZOO-SCAFFOLD
}

void Guaji::initNums() {
    // ZOO-SCAFFOLD
}

void Guaji::timeBgInit() {
    // ZOO-SCAFFOLD
}

void Guaji::mainBgInit() {
    // ZOO-SCAFFOLD
}

void Guaji::show() {
    // ZOO-SCAFFOLD
}

void Guaji::timeShow() {
    // ZOO-SCAFFOLD
}
