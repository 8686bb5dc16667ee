#include "scenes/zoo/ZooLayouts.hpp"

namespace scenes {

ZooUpPage* BuildZooUpPage(ZooBuild&) {
    // ZOO-SCAFFOLD
    return nullptr;
}

}  // namespace scenes
