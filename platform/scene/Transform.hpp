#pragma once
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

class GameObject;

// Where a game object sits: a local position, rotation and scale relative to its parent, and
// the ordered list of its children. Space is right-handed with +y up; a camera looks along its
// -z axis (the GL convention), so Forward() is the local -z axis turned into world space.
// Euler angles are degrees (x, y, z), applied z first, then x, then y, about the parent's axes
// (roll, pitch, yaw). Setters take any values; getters return x in [-90, 90], y and z in
// (-180, 180]. Within 0.26 degrees of straight up or down (x = +-90) y and z turn about the
// same axis, so y carries both and z reads 0.
// World values are computed from the parent chain when asked; nothing is cached.
class Transform {
public:
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};  // w, x, y, z: identity
    glm::vec3 localScale{1.0f};

    // The object this transform places (never null).
    GameObject* GetGameObject() const { return gameObject_; }

    // The parent, or nullptr for a root of a scene.
    Transform* Parent() const { return parent_; }
    // The topmost ancestor (itself when it is a root).
    Transform* Root();
    // Moves under `parent` (nullptr: becomes a root of its scene) as the last child. With
    // `worldPositionStays` the world position, rotation and (as far as it can) scale are kept.
    // Refused (does nothing) when `parent` is this transform or one of its descendants.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return int(children_.size()); }
    // The child at `index` (0 = first), or nullptr when out of range.
    Transform* GetChild(int index) const;
    // Position among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    // Moves to `index` among its siblings (clamped to the valid range).
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // The descendant at `path`, names separated by '/' ("Panel/Button"), active or not; nullptr
    // when any step is missing. Each step takes the first child with that name.
    Transform* Find(const std::string& path) const;
    // Whether this is `other` or lies below it.
    bool IsChildOf(const Transform* other) const;

    // World position, rotation and the scale seen from the world (exact without skew).
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 LossyScale() const;
    // Euler angles in degrees, world and local (order and ranges above).
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    // Local space to parent space, and to world space.
    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    // A point, a direction (rotation only) and a vector (rotation and scale) from local space to
    // world space, and back.
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const;
    glm::vec3 InverseTransformDirection(glm::vec3 world) const;
    glm::vec3 TransformVector(glm::vec3 local) const;

    // The local axes in world space, unit length: +x, +y and -z (the way a camera looks).
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::vec3 Forward() const;

    // Turns by `degrees` about `axis`; `axis` is in world space when `worldSpace`, else local.
    void Rotate(glm::vec3 axis, float degrees, bool worldSpace = false);
    // Turns about the world axis `axis` through the world point `point` by `degrees`.
    void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    // Turns so that Forward() points at the world point `target`, keeping `worldUp` up.
    void LookAt(glm::vec3 target, glm::vec3 worldUp = {0.0f, 1.0f, 0.0f});

private:
    friend class GameObject;
    friend struct EngineState;
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    std::vector<Transform*>& siblings();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// Euler angles (degrees, order and ranges as for Transform above) to a rotation and back.
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat rotation);

}  // namespace platform
