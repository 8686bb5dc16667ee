#include "zoo/AnimalMove.hpp"

void AnimalMove::InitAnimalMove(platform::GameObject*, float) {
    // ZOO-SCAFFOLD
}

void AnimalMove::DoAction() {
    // ZOO-SCAFFOLD
}

void AnimalMove::AnimalIdel() {
    // ZOO-SCAFFOLD
}

void AnimalMove::AnimalWander() {
    // ZOO-SCAFFOLD
}
