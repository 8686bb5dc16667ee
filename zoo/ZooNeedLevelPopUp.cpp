#include "zoo/ZooNeedLevelPopUp.hpp"

void ZooNeedLevelPopUp::Show() {
    // ZOO-SCAFFOLD
}

void ZooNeedLevelPopUp::Close() {
    // ZOO-SCAFFOLD
}

void ZooNeedLevelPopUp::OnBackButtonClick() {
    // ZOO-SCAFFOLD
}

void ZooNeedLevelPopUp::OnPlayGameButtonClick() {
    // ZOO-SCAFFOLD
}
