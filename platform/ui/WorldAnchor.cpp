#include "platform/ui/WorldAnchor.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/Transform.hpp"
#include "platform/ui/RectTransform.hpp"

namespace platform {

namespace {

std::vector<WorldAnchor*>& anchors() {
    // Never freed: objects still alive when the process ends leave it in their destructors.
    static auto* all = new std::vector<WorldAnchor*>();
    return *all;
}

// Anchors now marked behind: while there are none (every page of the game scene), the draw
// list's question costs nothing.
int behindCount = 0;

}  // namespace

WorldAnchor::WorldAnchor() { anchors().push_back(this); }

WorldAnchor::~WorldAnchor() {
    std::erase(anchors(), this);
    setBehind(false);
}

void WorldAnchor::setBehind(bool behind) {
    if (behind == behind_) return;
    behind_ = behind;
    behindCount += behind ? 1 : -1;
}

void WorldAnchor::SetTarget(Transform* target) { target_ = target ? target->GetGameObject() : nullptr; }

Transform* WorldAnchor::Target() const {
    GameObject* object = target_.get();
    return object ? object->transform() : nullptr;
}

void WorldAnchor::Follow() {
    Transform* target = Target();
    const Camera* eye = camera ? camera.get() : Camera::main();
    if (!target || !eye) {
        setBehind(false);
        return;
    }
    glm::vec3 screen = eye->WorldToScreenPoint(target->Position() + worldOffset);
    setBehind(!(screen.z > 0.0f));  // NaN counts as behind: there is no place to show it
    if (behind_) return;

    Transform* own = transform();
    // A pending move of the parent's rectangle (a new screen size) is applied first, so it
    // cannot shift the element again after it has been placed.
    if (const RectTransform* rect = gameObject()->GetComponent<RectTransform>()) rect->SyncPosition();
    glm::mat4 parentToScreen = TransformToScreenMatrix(own->Parent());
    // Interface elements turn about z only: the screen plane maps back through the 2 x 2 part.
    glm::mat2 a{glm::vec2(parentToScreen[0]), glm::vec2(parentToScreen[1])};
    float det = glm::determinant(a);
    if (!(std::fabs(det) > 1e-12f)) return;  // a parent shrunk to nothing shows nothing anyway
    glm::vec2 local = glm::inverse(a) * (glm::vec2(screen) - glm::vec2(parentToScreen[3]));
    own->localPosition.x = local.x;
    own->localPosition.y = local.y;
}

void WorldAnchor::FollowAll() {
    // Placing runs no game code, so no anchor is made or freed during the walk.
    for (WorldAnchor* anchor : anchors())
        if (anchor->IsActiveAndEnabled()) anchor->Follow();
}

bool WorldAnchor::HidesObject(const GameObject* object) {
    if (behindCount == 0) return false;
    const WorldAnchor* anchor = object->GetComponent<WorldAnchor>();
    return anchor && anchor->IsEnabled() && anchor->behind_;
}

}  // namespace platform
