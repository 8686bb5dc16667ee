#pragma once
// Draws a mesh with a material at its object's transform, for every camera whose culling mask
// holds the object's layer, while the renderer is enabled and its object active.
#include <memory>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace platform {

class MeshRenderer : public Component {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;  // none: drawn white
    bool wireframe = false;              // edges only (shown colliders)

    // Every mesh renderer that exists, in no particular order (the renderer reads it).
    static const std::vector<MeshRenderer*>& All();

private:
    std::size_t registryIndex_ = 0;
};

}  // namespace platform
