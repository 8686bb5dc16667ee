#include "zoo/ZooGoToOtherPopUp.hpp"

void ZooGoToOtherPopUp::Show() {
    // ZOO-SCAFFOLD
}

void ZooGoToOtherPopUp::Close() {
    // ZOO-SCAFFOLD
}

void ZooGoToOtherPopUp::init() {
    // ZOO-SCAFFOLD
}

void ZooGoToOtherPopUp::OnNextSceneClick() {
    // ZOO-SCAFFOLD
}

void ZooGoToOtherPopUp::OnBackBtnClick() {
    // ZOO-SCAFFOLD
}

int ZooGoToOtherPopUp::calNextZooIndex() const {
    // ZOO-SCAFFOLD
    return 0;
}
