#include "scenes/zoo/ZooLayouts.hpp"

namespace scenes {

Guaji* BuildGuaji(ZooBuild&, Zoo&, platform::GameObject*) {
    // ZOO-SCAFFOLD
    return nullptr;
}

}  // namespace scenes
