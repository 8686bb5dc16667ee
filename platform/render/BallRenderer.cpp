#include "platform/render/BallRenderer.hpp"

namespace platform {
namespace {

std::vector<BallRenderer*>& ballRenderers() {
    static std::vector<BallRenderer*> all;
    return all;
}

}  // namespace

BallRenderer::BallRenderer() {
    registryIndex_ = ballRenderers().size();
    ballRenderers().push_back(this);
}

BallRenderer::~BallRenderer() {
    // Swap with the last entry: a scene change frees thousands at once.
    auto& all = ballRenderers();
    BallRenderer* last = all.back();
    all[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
}

const std::vector<BallRenderer*>& BallRenderer::All() { return ballRenderers(); }

}  // namespace platform
