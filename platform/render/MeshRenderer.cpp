#include "platform/render/MeshRenderer.hpp"

namespace platform {
namespace {

std::vector<MeshRenderer*>& meshRenderers() {
    static std::vector<MeshRenderer*> all;
    return all;
}

}  // namespace

MeshRenderer::MeshRenderer() {
    registryIndex_ = meshRenderers().size();
    meshRenderers().push_back(this);
}

MeshRenderer::~MeshRenderer() {
    // Swap with the last entry: a scene change frees thousands at once.
    auto& all = meshRenderers();
    MeshRenderer* last = all.back();
    all[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return meshRenderers(); }

}  // namespace platform
