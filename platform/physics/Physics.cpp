#include "platform/physics/Physics.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/scene/GameObject.hpp"

namespace platform {

namespace {

bool eligible(const Collider* c, int layerMask) {
    const GameObject* go = c->gameObject();
    int layer = go->Layer();
    return (layerMask & (1 << layer)) != 0 && c->IsEnabled();
}

// Nearer first; of equally near hits the collider whose object was made first, then the
// collider added first. Instance ids are never reused, so freeing other colliders (which
// reorders the registry) or reusing their memory cannot change the winner.
bool before(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    const uint64_t objectA = a.collider->gameObject()->InstanceId();
    const uint64_t objectB = b.collider->gameObject()->InstanceId();
    if (objectA != objectB) return objectA < objectB;
    return a.collider->InstanceId() < b.collider->InstanceId();
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    RaycastHit best;
    float reach = maxDistance;
    for (const Collider* c : Collider::All()) {
        if (!eligible(c, layerMask)) continue;
        RaycastHit h;
        if (!c->Raycast(ray, h, reach)) continue;
        // The hierarchy walk comes last: only colliders that would win pay for it.
        if (!c->gameObject()->ActiveInHierarchy()) continue;
        if (found && !before(h, best)) continue;
        best = h;
        reach = h.distance;
        found = true;
    }
    if (found) hit = best;
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (const Collider* c : Collider::All()) {
        if (!eligible(c, layerMask)) continue;
        RaycastHit h;
        if (c->Raycast(ray, h, maxDistance) && c->gameObject()->ActiveInHierarchy()) hits.push_back(h);
    }
    std::sort(hits.begin(), hits.end(), before);
    return hits;
}

}  // namespace platform
