#include "zoo/ZooNeedAnimalPopUp.hpp"

void ZooNeedAnimalPopUp::Show() {
    // ZOO-SCAFFOLD
}

void ZooNeedAnimalPopUp::Close() {
    // ZOO-SCAFFOLD
}

void ZooNeedAnimalPopUp::OnBackButtonClick() {
    // ZOO-SCAFFOLD
}

void ZooNeedAnimalPopUp::OnPlayGameButtonClick() {
    // ZOO-SCAFFOLD
}
