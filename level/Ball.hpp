#pragma once
// One ball of the model: its colour, group and neighbours, and its own motions (the drop into
// place, the fall into the water, the shrink away). Balls are made once by the ball pool from
// the ball template (level::CreateBall) and re-used by every later level on the same rotation
// holder; the model builder resets one with ClearBall before it places it again.
//
// Motions and tweens: every tween on a ball's object is a tween of its scale (the colouring
// wave's pulse, the win burst's pop, the shrinks here). FreshScale, Falling, FallingToWater and
// Dispear end the ball's running scale tweens where they stand (their callbacks never run)
// before they start, so a long wave and the next motion never fight over a ball whatever the
// frame rate; the falls then also restore the normal scale. Falls are sequences of the ball:
// they stop when the ball is hidden.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/tween/Tween.hpp"

namespace platform {
class BallRenderer;
class GameObject;
class SphereCollider;
class Transform;
}  // namespace platform

class Ball : public platform::Behaviour {
public:
    // Set up by the ball template (found on the ball's object by Awake when left empty).
    platform::Transform* thisTrans = nullptr;
    platform::BallRenderer* ballMeshRender = nullptr;  // its material is the ball's colour
    platform::SphereCollider* ballCollider = nullptr;  // on only on animal models
    glm::vec3 defaultScale{0.06f};                     // the ball's normal local scale
    float defaultScaleFloat = 0.06f;
    // Handed out by the pool (GetBallFromPool). Never cleared: a ball serves its holder for good,
    // and the pool relies on it when it looks for the next clean ball.
    bool IsDirty = false;

    void Awake() override;

    // The ball's state, plain get and set except where said.
    int ColorId() const { return colorId; }
    void SetColorId(int value) { colorId = value; }
    bool IsMarked() const { return isMarked; }
    void SetIsMarked(bool value) { isMarked = value; }
    bool IsGrouped() const { return isGrouped; }
    void SetIsGrouped(bool value) { isGrouped = value; }
    // Lattice cell x, y, z on animal models; empty on shape models.
    const std::optional<std::array<int, 3>>& ModelPos() const { return modelPos; }
    void SetModelPos(std::optional<std::array<int, 3>> value) { modelPos = value; }
    // Position of the ball in the model's ball list.
    int Index() const { return index; }
    void SetIndex(int value) { index = value; }
    // Squared world distance to the winning shot's target (the win burst's order).
    float BoomDis() const { return boomDis; }
    void SetBoomDis(float value) { boomDis = value; }
    int GroupId() const { return groupId; }
    // Also marks the ball grouped.
    void SetGroupId(int value);
    // The resting local position in the model (model units).
    glm::vec3 LocalPos() const { return localPos; }
    // Also moves the ball there (local position).
    void SetLocalPos(glm::vec3 value);

    // Shows the ball.
    void Active();
    // Switches the collider on / off (only when it is not already so).
    void OpenCollider();
    void CloseCollider();
    // Ends the ball's scale tweens where they stand (no callbacks), then local scale := defaultScale.
    void FreshScale();
    // Shows colour `value`: the material BallColor gives for it, and `colorId` := value. With no
    // BallColor (or no material for the id) only the id changes.
    void SetColor(int value);
    // Joins the patch being coloured with colour `id`; the material stays until the wave shows it.
    void MarkColor(int id);
    bool IsSameGroup(int newGroupId) const { return groupId == newGroupId; }
    bool IsSameColor(int newColorId) const { return colorId == newColorId; }
    // Neighbour indices (animal models; shape models keep theirs in the model).
    const std::vector<int>& GetAroundIndexLst() const { return aroundIndexLst; }
    void SetAroundIndexLst(std::vector<int> value) { aroundIndexLst = std::move(value); }

    // Resets the ball for a new model: stops its fall, jumps a running water or disappearing
    // shrink to its end (its callback runs), ends its other scale tweens, forgets its lattice cell,
    // mark and group flag, restores the scale and hides it. Colour, group id, index and neighbours
    // stay for the builder to overwrite.
    void ClearBall();
    // Drops the ball `allDistance` world units straight down onto its place: still in the first
    // frame, then each frame step = v·dt + 15·dt² with v from a random 3..8 units/s growing by
    // 15·dt, the last step cut so it stops exactly `allDistance` below where it started; then
    // runs `callback`. With `allDistance` 0 (or less) it runs `callback` before returning, without
    // moving. `fallType` names the kind of drop: "start" is the only kind, any other name drops
    // the same way. Stops a fall already running. Does nothing on a hidden ball.
    void Falling(float allDistance, const std::string& fallType, std::function<void()> callback);
    // The fall into the water after a win: outwards and down to the water at world height
    // −0.5·defaultScaleFloat − 2, a dip, floating on the surface until a random 0..3 s lifetime
    // is over, then a 0.5 s shrink (winTween); at its end the ball is hidden and `callback` runs.
    // Stops a fall already running. Does nothing on a hidden ball.
    void FallingToWater(std::function<void()> callback = {});
    // Shrinks the ball from its scale now to nothing over a random 0..1.5 s (failTween), then
    // hides it. A fall still running is left alone (hiding the ball ends it).
    void Dispear();

    // The running fall (drop or water fall), if any.
    bool IsFalling() const;
    // The last water shrink and disappearing shrink (empty or ended when none runs).
    const platform::Tween& WinTween() const { return winTween; }
    const platform::Tween& FailTween() const { return failTween; }

private:
    platform::Sequence fallingStart(float allDistance, std::function<void()> callback);
    platform::Sequence fallingToWater(std::function<void()> callback);
    void moveBy(glm::vec3 worldOffset);
    void endScaleTweens();

    int colorId = 0;
    int groupId = 0;
    bool isMarked = false;
    bool isGrouped = false;
    glm::vec3 localPos{0.0f};
    std::optional<std::array<int, 3>> modelPos;
    std::vector<int> aroundIndexLst;
    float boomDis = 0.0f;
    int index = 0;
    platform::SequenceHandle fallCor;
    platform::Tween winTween;
    platform::Tween failTween;
};

namespace level {

// The ball template's resource path.
inline constexpr const char* BallTemplatePath = "Prefabs/Ball";

// The ball template's factory: an active object "Ball" under `parent` (nullptr: a root of the
// active scene) on layer "ball", local scale 0.06, with a ball renderer and a sphere collider
// (both of local radius 0.5, so the ball is 0.06 model units across; the collider off) and a
// Ball wired to them.
platform::GameObject* CreateBall(platform::Transform* parent);

// Registers CreateBall as the template at BallTemplatePath (the engine forgets templates when it
// is reset, so a scene or test registers it after that).
void RegisterBallTemplate();

}  // namespace level
