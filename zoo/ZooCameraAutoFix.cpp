#include "zoo/ZooCameraAutoFix.hpp"

void ZooCameraAutoFix::Awake() {
    // ZOO-SCAFFOLD
}
