#include "scenes/zoo/ZooLayouts.hpp"

namespace scenes {

StarAddController* BuildStarCounter(ZooBuild&, platform::GameObject*) {
    // ZOO-SCAFFOLD
    return nullptr;
}

}  // namespace scenes
