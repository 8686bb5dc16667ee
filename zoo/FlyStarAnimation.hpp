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

    // Flies `coinAdd` stars from the world point `startPos`; then `flyCompleteCallBack` (may be
    // empty). A new flight stops the previous one's waiting (its icons still land and add their
    // stars, its callback never runs).
    void FlyStar(int coinAdd, glm::vec3 startPos, std::function<void()> flyCompleteCallBack);

    // Icons in the air.
    int IconsUnderWay() const { return iconsUnderWay_; }

private:
    std::function<void()> flyCompleteCallBack_;
    platform::SequenceHandle flight_{};
    int iconsUnderWay_ = 0;
};
