#include "scenes/zoo/ZooLayouts.hpp"

namespace scenes {

CollectPage* BuildCollectPage(ZooBuild&) {
    // ZOO-SCAFFOLD
    return nullptr;
}

}  // namespace scenes
