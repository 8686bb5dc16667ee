#include "scenes/zoo/ZooScene.hpp"

namespace scenes {

ZooSceneParts BuildZooScene(int) {
    // ZOO-SCAFFOLD
    return {};
}

void RegisterZooScenes() {
    // ZOO-SCAFFOLD
}

}  // namespace scenes
