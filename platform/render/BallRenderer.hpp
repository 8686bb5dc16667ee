#pragma once
// Draws its object as one ball: a sphere of `radius` local units around the object's position,
// shaded as a lit sphere by the renderer's impostor pass (far cheaper than a sphere mesh). The
// world radius is `radius` times the largest axis of the object's world scale, so the ball's
// own scale and its holder's both count.
#include <memory>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/Object.hpp"

namespace platform {

class BallRenderer : public Component {
public:
    BallRenderer();
    ~BallRenderer() override;

    float radius = 0.5f;                 // local units (0.5 fills a unit cube)
    std::shared_ptr<Material> material;  // the colour; none: white
    // When set, the ball sits on the closed surface of a model around this object's position,
    // and the renderer skips the balls the surface itself hides: with a shellCoreRadius, those
    // whose sight line runs through the solid core of that radius (right for any shape, concave
    // ones included); without one the model must be a sphere, and the far half is skipped.
    ObjectRef<GameObject> shellCentre;
    // Radius of a sphere round shellCentre that lies inside the model's solid, in shellCentre's
    // local units (scaled with its largest world axis). Balls sharing a shellCentre share it.
    float shellCoreRadius = 0.0f;

    // Every ball renderer that exists, in no particular order (the renderer reads it).
    static const std::vector<BallRenderer*>& All();

private:
    std::size_t registryIndex_ = 0;
};

}  // namespace platform
