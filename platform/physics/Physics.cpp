#include "platform/physics/Physics.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"

namespace platform {

namespace {

bool eligible(const Collider* c, int layerMask) {
    const GameObject* go = c->gameObject();
    int layer = go->Layer();
    return (layerMask & (1 << layer)) != 0 && c->IsEnabled();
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
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace platform
