/*
 * Decides a shot with stateless functions: press and release are judged as a tap, a ray turns the
 * tap into a ball, and a recounted share is taken or refused.
 */
#include "level/ShotRules.hpp"

#include <glm/geometric.hpp>

#include "level/Ball.hpp"
#include "level/GameModel.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"

namespace level {

bool IsTap(glm::vec2 pressAt, glm::vec2 releaseAt, double heldSeconds) {
    return glm::distance(pressAt, releaseAt) <= kTapDistance && heldSeconds <= kTapSeconds;
}

Ball* AimedBall(const platform::Camera& camera, glm::vec2 screen, int layerMask, const GameModel& model,
                bool animalStage) {
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(camera.ScreenPointToRay(screen), hit, kAimDistance, layerMask)) return nullptr;
    if (animalStage) return hit.gameObject() ? hit.gameObject()->GetComponent<Ball>() : nullptr;
    // Shape balls have no colliders of their own: the shape's collider takes the tap.
    if (model.currentCollider && hit.collider == model.currentCollider.get()) return model.GetBallByPos(hit.point);
    return nullptr;
}

ShareOffer OfferShare(float progress, float share) {
    // An equal share is taken: at progress 40, 40 passes and 39.9 returns both flags false. A
    // share of exactly 99 is taken but does not win.
    if (share < progress) return {};
    return {true, share > kWinShare};
}

}  // namespace level
