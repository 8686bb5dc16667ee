#include "platform/render/Water.hpp"

namespace platform {
namespace {

std::vector<Water*>& registry() {
    static std::vector<Water*> all;
    return all;
}

}  // namespace

Water::Water() {
    registryIndex_ = registry().size();
    registry().push_back(this);
}

Water::~Water() {
    // Swap with the last entry: a scene change frees thousands at once.
    auto& all = registry();
    Water* last = all.back();
    all[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
}

const std::vector<Water*>& Water::All() { return registry(); }

}  // namespace platform
