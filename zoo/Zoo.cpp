#include "zoo/Zoo.hpp"

void Zoo::SetZooLevel(int) {
    // ZOO-SCAFFOLD
}

void Zoo::SetAnimalLevel(int) {
    // ZOO-SCAFFOLD
}

void Zoo::GetZooStatus() {
    // ZOO-SCAFFOLD
}

void Zoo::freshZooSprite() {
    // ZOO-SCAFFOLD
}

void Zoo::InitZoo(int) {
    // ZOO-SCAFFOLD
}

void Zoo::InitZoo() {
    // ZOO-SCAFFOLD
}

void Zoo::RefreshUpGrade() {
    // ZOO-SCAFFOLD
}

void Zoo::RefreshFlyButton() {
    // ZOO-SCAFFOLD
}

void Zoo::guajiInit() {
    // ZOO-SCAFFOLD
}

void Zoo::guajiHide() {
    // ZOO-SCAFFOLD
}

void Zoo::CloseUpDateAndGuaji() {
    // ZOO-SCAFFOLD
}

void Zoo::onUpGradeButtonClick() {
    // ZOO-SCAFFOLD
}

void Zoo::ZooLevelUp() {
    // ZOO-SCAFFOLD
}

void Zoo::AnimalLevelUp() {
    // ZOO-SCAFFOLD
}

void Zoo::initAnimals() {
    // ZOO-SCAFFOLD
}

void Zoo::initAnimalMove(int) {
    // ZOO-SCAFFOLD
}

void Zoo::AnimalsMoveing() {
    // ZOO-SCAFFOLD
}

bool Zoo::IsCoinCanCollect() {
    // ZOO-SCAFFOLD
    return false;
}

bool Zoo::IsCoinCanBuy() {
    // ZOO-SCAFFOLD
    return false;
}

void Zoo::PaiziShow() {
    // ZOO-SCAFFOLD
}

void Zoo::updateShow() {
    // ZOO-SCAFFOLD
}

void Zoo::updateHide() {
    // ZOO-SCAFFOLD
}
