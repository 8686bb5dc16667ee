#pragma once
// The colour bar: the ball the next tap shoots, the ball after it, and the shots left ("X10").
// It repaints from the level driver when the in-level page shows it (Init) and follows the
// driver's events while it is active: a new current colour slides the next ball into the current
// slot, a new next colour shows the next ball (none when one shot or fewer is left), a new shot
// count rewrites the counter.
//
// The balls are ball models of skin slots 1 and 2 (SkinController) inside the two holders;
// positions are local to the bar, canvas units.
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

class UIColorController : public platform::Behaviour {
public:
    // Where Init puts the two holders, local to the bar (canvas units; negative z is nearer the
    // interface camera).
    static constexpr glm::vec3 kCurrentBallPos{0.0f, 250.0f, -120.0f};
    static constexpr glm::vec3 kNextBallPos{-289.0f, 260.0f, -90.0f};
    // Seconds the next ball takes to slide into the current slot.
    static constexpr float kShiftSeconds = 0.1f;

    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::GameObject> currentBall;  // holder of the current ball
    platform::ObjectRef<platform::GameObject> nextBall;     // holder of the next ball
    platform::ObjectRef<platform::Text> ballNumText;        // the shot counter
    platform::ObjectRef<platform::GameObject> currentEffGo; // effect beside the current ball; only ever hidden

    // ---- State --------------------------------------------------------------------------------
    int currentColorId = 0;  // colour ids last shown
    int nextColorId = 0;

    // Subscribes the three handlers for the times the bar's object is active.
    void Awake() override;

    // Hides the effect, shows the bar, then initBallNum and initBall. InGamePage.Show calls it.
    void Init();
    // Shows the counter as "X" and the driver's shots left.
    void initBallNum();
    // Puts the holders at their places, shows them and colours them with the driver's current
    // and next colour ids (skin slots 1 and 2).
    void initBall();

    // The bar shift: with the next ball hidden (the last shot has left) the bar empties; else the
    // current ball jumps to the next ball's place and size in colour `to`, the next ball hides,
    // and the current ball slides back over kShiftSeconds.
    void onCurrentColorChange(int to);
    // Shows the next ball in colour `to`; hides it again when one shot or fewer is left.
    void onNextColorChange(int to);
    // The counter: empty for a negative `to`, else "X" and `to`.
    void onPlayerBallNumChange(int to);
};
