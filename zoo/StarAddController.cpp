#include "zoo/StarAddController.hpp"

void StarAddController::OnEnable() {
    // ZOO-SCAFFOLD
}

void StarAddController::OnDisable() {
    // ZOO-SCAFFOLD
}

void StarAddController::Init() {
    // ZOO-SCAFFOLD
}

void StarAddController::starChange(int) {
    // ZOO-SCAFFOLD
}

void StarAddController::starLevelChange(int) {
    // ZOO-SCAFFOLD
}
