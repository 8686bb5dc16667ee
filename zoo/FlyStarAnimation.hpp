#pragma once
// The star flight of a zoo upgrade: a swarm of star icons from the upgraded place to the star
// counter, each adding its share of the stars (ApplicationModel::AddStar) as it lands, with the
// fly-star sound and a pulse of the counter; the callback runs once the last one has landed.
//
// One per zoo scene, set up with the scene; it must stay active while stars fly.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

class FlyStarAnimation : public platform::Behaviour {
public:
    // Icons that carry `coinAdd` stars: 10 up to 50, 50 from 500 on, else
    // (coinAdd - 50) / 15 rounded to the nearest + 10 (no grant falls on a half).
    static int IconCount(int coinAdd);
    // Each icon's stars: coinAdd / N, the first icon also the remainder (they add up to coinAdd).
    static std::vector<int> Shares(int coinAdd);
    // Half-width of the control points' spread, canvas units: canvasWidth / (4.625 - 0.0625 icons).
    static float Spread(float canvasWidth, int icons);

    // ---- Set up with the scene ----
    platform::ObjectRef<platform::Camera> zooCamera;      // projects the world start points
    platform::ObjectRef<platform::GameObject> starTrans;  // the star counter's icon: the target

    // Flies `coinAdd` stars from the world point `startPos` (where zooCamera sees it; the screen
    // centre without a camera); then `flyCompleteCallBack` (may be empty). A new flight stops the
    // previous one's waiting (its icons still land and add their stars, its callback never runs).
    // The counter is on the interface: where it shows needs no camera. Icons the pool cannot give
    // add their stars at once; a hidden flight (its object inactive) adds them all and calls
    // back before this returns.
    void FlyStar(int coinAdd, glm::vec3 startPos, std::function<void()> flyCompleteCallBack);
    // The same from where `start` shows: an interface element (an upgrade button's star) from its
    // place on the screen, any other object from its world position seen by zooCamera.
    void FlyStar(int coinAdd, platform::GameObject* start, std::function<void()> flyCompleteCallBack);

    // Icons in the air, of every flight.
    int IconsUnderWay() const { return iconsUnderWay_; }
    // Whether a flight still waits for its icons to call back.
    bool IsFlying() const;

private:
    // The flight from `start`, canvas units from the screen centre.
    void flyFrom(int coinAdd, glm::vec3 start, std::function<void()> flyCompleteCallBack);
    platform::Sequence flight(int coinAdd, glm::vec3 start);
    void land(int share);

    std::function<void()> flyCompleteCallBack_;
    platform::SequenceHandle flight_{};
    int iconsUnderWay_ = 0;
};
