#pragma once
// Ray casts against the colliders of active objects.
//
// Cost: one pass over every collider that exists, with no scene-graph walk; layer and enabled
// checks come first. The game casts only on a press or a tap, so a linear pass is enough
// (`scripts/bench raycast` measures it).
//
// Ties: of hits at the same distance, the collider whose object was made first wins (the lower
// GameObject::InstanceId), and of two colliders on one object the one added first. What was
// freed before, and where the allocator put things, does not change the winner.
#include <limits>
#include <vector>

#include "platform/physics/Collider.hpp"
#include "platform/physics/Ray.hpp"

namespace platform {

class Physics {
public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr int DefaultRaycastLayers = ~(1 << 2);

    // The nearest collider that `ray` enters within `maxDistance` world units, among enabled
    // colliders of objects active in the hierarchy whose layer is in `layerMask` (bit n = layer n).
    // Distances are measured along the ray from its origin in world units, whatever the length of
    // its direction. Equally near hits are ordered as above. False, and `hit` untouched, when
    // nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers);
    // Every such hit, nearest first, ties ordered as above (one per collider).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = DefaultRaycastLayers);
};

}  // namespace platform
