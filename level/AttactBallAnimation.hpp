#pragma once
// The flying shot: a ball of the shot's colour leaves the launch point, flies in an arc under a
// gravity of 8 units/s² so that it reaches the tapped ball exactly after the flight time, grows
// on the way to 1.5 times the model ball's size, and bursts there in its colour. The level driver
// calls DoAttact and waits for the flight itself.
//
// The visible ball is the ball model of skin slot 0 (SkinController), a child of this object;
// `thisSkin` is used when the slots give none. The object itself is usually a child of the main
// camera, so `startPos` keeps the launch point fixed on screen.
#include <functional>

#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

class Ball;

namespace platform {
class GameObject;
class ParticleBurst;
class Transform;
}  // namespace platform

class AttactBallAnimation : public platform::Behaviour {
public:
    static constexpr float kGravity = -8.0f;       // world units per second², along y
    static constexpr float kArrivalGrowth = 1.5f;  // the shot's size on arrival, in model balls
    static constexpr float kBurstTowardsCamera = 0.5f;  // world units

    // ---- Scene data ---------------------------------------------------------------------------
    glm::vec3 startPos{0.0f};  // the launch point, local to this object's parent
    // A ball of the model (any): its world scale (y) is the model ball's size.
    platform::ObjectRef<platform::GameObject> animalBallExample;
    platform::ObjectRef<platform::ParticleBurst> pS_BubblePop;  // the burst on arrival
    platform::ObjectRef<platform::GameObject> thisSkin;         // the shot's ball model
    float defaultScaleNum = 0.06f;                              // the shot's scale at launch

    // Launches a shot of colour `newColorId` at the world point `target`, arriving after
    // `duration` seconds of game time; on arrival the ball hides, the burst plays half a unit
    // towards the main camera in the shot's colour, the sound plays and `callback` (may be empty)
    // runs. Each call starts its own flight on this object.
    void DoAttact(glm::vec3 target, int newColorId, float duration, std::function<void()> callback);
    // The same at the world position `collideredBall` has now; nothing when it is null.
    void DoAttact(platform::Transform* collideredBall, int newColorId, float duration, std::function<void()> callback);
    // The level driver's launch (virtual, so the driver's tests can record the launches).
    virtual void DoAttact(Ball* collideredBall, int newColorId, float duration, std::function<void()> callback);

    // Launch preparation: takes the slot 0 ball as `thisSkin`, moves this object to `startPos`,
    // hides the ball, activates this object and colours the ball `colorId`.
    void initAttactBall(int colorId);
    // Colours the shot ball: skin slot 0 takes `colorId`.
    void SetAtactBallColor(int colorId);

    // Between flights the slot 0 ball stays hidden: a skin change rebuilds it visible, which
    // would leave a ball standing where the last shot burst.
    void LateUpdate() override;

private:
    platform::SequenceHandle flight_;  // the flight started last
    platform::Sequence flight(glm::vec3 target, float duration, std::function<void()> callback);
    void arrive(const std::function<void()>& callback);
};
