#pragma once
#include "platform/scene/Object.hpp"

namespace platform {

class GameObject;
class Transform;

// A part attached to one game object (colliders, interface elements, renderers, behaviours).
// Made and owned by GameObject::AddComponent; freed with its object.
class Component : public Object {
public:
    ~Component() override;

    // The object this component is attached to (never null).
    GameObject* gameObject() const { return gameObject_; }
    // That object's transform.
    Transform* transform() const;

    // Whether the component itself is switched on. A component works only when it is enabled
    // and its object is active in the hierarchy (IsActiveAndEnabled).
    bool IsEnabled() const { return enabled_; }
    // Behaviours get OnEnable/OnDisable when this changes what IsActiveAndEnabled says.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

protected:
    Component() = default;
    // Called after `enabled` changed; behaviours use it to run OnEnable/OnDisable.
    virtual void onEnabledChanged() {}

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
};

}  // namespace platform
