#pragma once
// Colliders: shapes in an object's local space that ray casts can hit (tap picking).
//
// A collider follows its object's transform: position, rotation and the scale seen from the world.
// Box and mesh shapes take any scale exactly; a sphere keeps its round shape with its radius
// times the largest axis scale, and a capsule scales its height by its axis's scale and its radius
// by the largest of the other two (as engines usually do). A collider can be hit only while it is
// enabled and its object is active in the hierarchy.
//
// Every collider is known to Physics from the moment it is made until it is freed, so a ray cast
// never walks the scene graph; see Physics.hpp.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.hpp"
#include "platform/physics/Ray.hpp"

namespace platform {

class Collider;
class GameObject;
class Transform;

// What a ray cast met.
struct RaycastHit {
    glm::vec3 point{0.0f};     // world
    glm::vec3 normal{0.0f};    // world, unit, facing the ray
    float distance = 0.0f;     // world units from the ray's origin
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's object's transform
    int triangleIndex = -1;    // mesh colliders: the triangle hit
    GameObject* gameObject() const;
};

class Collider : public Component {
public:
    ~Collider() override;

    // Casts a world ray against this collider alone (whether or not its object is active);
    // true with `hit` filled when it enters the shape within `maxDistance` world units.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // Every collider that exists, in no particular order: freeing one moves the last into its
    // place (Physics reads it and orders hits itself).
    static const std::vector<Collider*>& All();

protected:
    Collider();
    // The shape test against a unit-direction world ray, with the object's local-to-world matrix.
    virtual bool raycastShape(const Ray& worldRay, const glm::mat4& localToWorld, float maxDistance,
                              RaycastHit& hit) const = 0;

private:
    std::size_t registryIndex_ = 0;
};

}  // namespace platform
