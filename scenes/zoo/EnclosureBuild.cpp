#include "scenes/zoo/ZooLayouts.hpp"

namespace scenes {

Zoo* BuildEnclosure(ZooBuild&, int, platform::GameObject*) {
    // ZOO-SCAFFOLD
    return nullptr;
}

void BuildZooEffects(ZooBuild&) {
    // ZOO-SCAFFOLD
}

}  // namespace scenes
