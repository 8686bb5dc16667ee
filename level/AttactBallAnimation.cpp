/*
 * Carries a shot from launch to burst. The launch overloads narrow a ball to its transform and
 * that to a world point, dropping null targets on the way. The last one readies the object, then
 * starts the flight as a sequence that moves it frame by frame and ends in the arrival step. The
 * steps share thisSkin, renewed at launch when the skin slot has a ball, and flight_, which tells
 * LateUpdate to leave the slot ball alone while a shot is in the air.
 */
#include "level/AttactBallAnimation.hpp"

#include <glm/geometric.hpp>

#include "level/Ball.hpp"
#include "level/SkinController.hpp"
#include "platform/frame/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/ParticleBurst.hpp"
#include "platform/scene/GameObject.hpp"
#include "services/SoundManager.hpp"

using namespace platform;

namespace {

// The shot ball's skin model (skin slot 0), or null without a skin controller.
GameObject* shotSkin() {
    SkinController* skins = SkinController::Instance();
    return skins ? skins->GetSkinByLstIndex(SkinController::ShotSlot) : nullptr;
}

}  // namespace

void AttactBallAnimation::DoAttact(glm::vec3 target, int newColorId, float duration, std::function<void()> callback) {
    // Must come first: the flight takes its start position from where this leaves the object.
    initAttactBall(newColorId);
    flight_ = StartSequence(flight(target, duration, std::move(callback)));
}

void AttactBallAnimation::DoAttact(Transform* collideredBall, int newColorId, float duration,
                                   std::function<void()> callback) {
    if (!collideredBall) return;
    DoAttact(collideredBall->Position(), newColorId, duration, std::move(callback));
}

void AttactBallAnimation::DoAttact(Ball* collideredBall, int newColorId, float duration, std::function<void()> callback) {
    if (!collideredBall) return;
    DoAttact(collideredBall->transform(), newColorId, duration, std::move(callback));
}

void AttactBallAnimation::initAttactBall(int colorId) {
    if (GameObject* slotBall = shotSkin()) thisSkin = slotBall;
    transform()->localPosition = startPos;
    if (GameObject* skin = thisSkin.get()) skin->SetActive(false);
    gameObject()->SetActive(true);
    SetAtactBallColor(colorId);
}

void AttactBallAnimation::SetAtactBallColor(int colorId) {
    if (SkinController* skins = SkinController::Instance()) skins->SetColor(SkinController::ShotSlot, colorId);
}

void AttactBallAnimation::LateUpdate() {
    if (IsSequenceRunning(flight_)) return;
    GameObject* slotBall = shotSkin();
    if (slotBall && slotBall->ActiveSelf()) slotBall->SetActive(false);
}

// Target and callback are taken by value, so they live in the sequence across its frame waits
// after the caller has returned.
Sequence AttactBallAnimation::flight(glm::vec3 target, float duration, std::function<void()> callback) {
    Transform* self = transform();
    const glm::vec3 start = self->Position();
    const glm::vec3 distance = target - start;
    const float T = duration;
    GameObject* example = animalBallExample.get();
    const float modelBall = example ? example->transform()->LossyScale().y : defaultScaleNum;
    if (GameObject* skin = thisSkin.get()) skin->SetActive(true);
    // For a target 2 units up and T = 0.5, the upward speed is (2 + 8 * 0.25) / 0.5 = 8; at T the
    // height is 8 * 0.5 - 8 * 0.25 = 2.
    const glm::vec3 gravity{0.0f, kGravity, 0.0f};
    // With this start velocity the full g·t² below brings the ball onto the target at t = T.
    const glm::vec3 velocity = T > 0.0f ? glm::vec3(distance.x / T, (distance.y - gravity.y * T * T) / T, distance.z / T)
                                        : glm::vec3(0.0f);
    // With a model ball of 0.06 and T = 0.5 this is (0.09 - 0.06) / 0.5 = 0.06 per second.
    const float growth = T > 0.0f ? (kArrivalGrowth * modelBall - defaultScaleNum) / T : 0.0f;
    float t = 0.0f;
    if (T > 0.0f) {
        do {
            co_await NextFrame();
            t += Time::deltaTime();
            self->SetPosition(start + velocity * t + gravity * t * t);
            self->localScale = glm::vec3(defaultScaleNum + growth * t);
        } while (t < T);
    } else {
        // No frame is waited for here, so a zero or negative duration lands the shot at once.
        self->SetPosition(target);
    }
    arrive(callback);
}

void AttactBallAnimation::arrive(const std::function<void()>& callback) {
    if (GameObject* skin = thisSkin.get()) skin->SetActive(false);
    if (ParticleBurst* burst = pS_BubblePop.get()) {
        GameObject* effect = burst->gameObject();
        // Switched off while it is moved and given its material, so that switching it on again
        // starts a burst set up for this shot, even if the last one is still active.
        effect->SetActive(false);
        glm::vec3 at = transform()->Position();
        // Half a unit back towards the camera along its heading, so the burst is not swallowed
        // by the model's balls.
        if (Camera* camera = Camera::main()) {
            glm::vec3 forward = camera->transform()->Forward();
            forward.y = 0.0f;
            // A camera looking straight up or down has no heading left, and normalizing a zero
            // vector would give an unusable position.
            if (glm::length(forward) > 1e-6f) at -= glm::normalize(forward) * kBurstTowardsCamera;
        }
        effect->transform()->SetPosition(at);
        SkinController* skins = SkinController::Instance();
        burst->material = skins ? skins->GetCurrentMaterial() : nullptr;
        effect->SetActive(true);
        if (!burst->playOnEnable) burst->Play();
    }
    // The landing and its rising spread note come from the sound service, which outlives the scene.
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayAttact();
    if (callback) callback();
}
