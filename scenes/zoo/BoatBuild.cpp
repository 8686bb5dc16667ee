#include "scenes/zoo/ZooLayouts.hpp"

namespace scenes {

Chuan* BuildBoat(ZooBuild&, platform::GameObject*) {
    // ZOO-SCAFFOLD
    return nullptr;
}

}  // namespace scenes
