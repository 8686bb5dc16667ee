#include "platform/physics/Collider.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {

namespace {

std::vector<Collider*>& registry() {
    // Never freed: objects still alive when the process ends leave it in their destructors.
    static auto* all = new std::vector<Collider*>();
    return *all;
}

}  // namespace

GameObject* RaycastHit::gameObject() const { return transform ? transform->GetGameObject() : nullptr; }

Collider::Collider() {
    registryIndex_ = registry().size();
    registry().push_back(this);
}

Collider::~Collider() {
    // Swap with the last entry: a scene change frees thousands of ball colliders at once.
    auto& all = registry();
    Collider* last = all.back();
    all[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
}

const std::vector<Collider*>& Collider::All() { return registry(); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    Ray unit(ray.origin, ray.direction);
    if (unit.direction == glm::vec3(0.0f)) return false;
    RaycastHit found;
    if (!raycastShape(unit, transform()->LocalToWorldMatrix(), maxDistance, found)) return false;
    if (found.distance > maxDistance) return false;
    found.point = unit.GetPoint(found.distance);
    found.collider = const_cast<Collider*>(this);
    found.transform = transform();
    hit = found;
    return true;
}

}  // namespace platform
