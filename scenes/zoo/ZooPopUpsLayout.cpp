#include "scenes/zoo/ZooLayouts.hpp"

namespace scenes {

ZooGoToOtherPopUp* BuildZooGoToOtherPopUp(ZooBuild&) {
    // ZOO-SCAFFOLD
    return nullptr;
}

ZooNeedAnimalPopUp* BuildZooNeedAnimalPopUp(ZooBuild&) {
    // ZOO-SCAFFOLD
    return nullptr;
}

ZooNeedLevelPopUp* BuildZooNeedLevelPopUp(ZooBuild&) {
    // ZOO-SCAFFOLD
    return nullptr;
}

GetMoreMoneyPopUp* BuildGetMoreMoneyPopUp(ZooBuild&) {
    // ZOO-SCAFFOLD
    return nullptr;
}

}  // namespace scenes
