#pragma once
// Ray casts against the colliders of active objects.
//
// Cost: one pass over every collider that exists, with no scene-graph walk. Layer and enabled
// checks come first and a sphere costs one world matrix and one quadratic: measured (bench/raycast,
// Release, one core) about 0.06 ms a ray over 1000 ball colliders, 0.18 ms over 3000 and 0.6 ms
// over 10000. The game casts only on a press or a tap, so a linear pass is enough.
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
    // its direction. False, and `hit` untouched, when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers);
    // Every such hit, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity(),
                                              int layerMask = DefaultRaycastLayers);
};

}  // namespace platform
