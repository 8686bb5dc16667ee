#include "platform/render/Water.hpp"

namespace platform {
namespace {

std::vector<Water*>& waters() {
    static std::vector<Water*> all;
    return all;
}

}  // namespace

Water::Water() {
    registryIndex_ = waters().size();
    waters().push_back(this);
}

Water::~Water() {
    // Swap with the last entry: a scene change frees thousands at once.
    auto& all = waters();
    Water* last = all.back();
    all[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
}

const std::vector<Water*>& Water::All() { return waters(); }

}  // namespace platform
