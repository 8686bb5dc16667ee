/*
 * Keeps a component's own switch: SetEnabled stores the new flag before calling the change hook,
 * and calls it only on a real change.
 */
#include "platform/scene/Component.hpp"

#include "platform/scene/GameObject.hpp"

namespace platform {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    onEnabledChanged();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_->ActiveInHierarchy(); }

}  // namespace platform
