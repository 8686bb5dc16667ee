#pragma once
// Ray casts against the colliders of active objects.
//
// Cost: one pass over every collider that exists. Layer and enabled checks come first and a
// sphere costs one transform and one quadratic, so a level's few thousand ball colliders take
// well under a millisecond a ray; the game casts only on a press or a tap.
#include <limits>
#include <vector>

#include "platform/Collider.hpp"
#include "platform/Ray.hpp"

namespace platform {

class Physics {
public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr int DefaultRaycastLayers = ~(1 << 2);

    // The nearest collider that `ray` enters within `maxDistance` world units, among enabled
    // colliders of objects active in the hierarchy whose layer is in `layerMask` (bit n = layer n).
    // Distances are measured along the ray from its origin in world units, whatever the length of
    // its direction. False, and `hit` untouched, when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers);
    // Every such hit, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = DefaultRaycastLayers);
};

}  // namespace platform
