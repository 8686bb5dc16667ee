#pragma once
// The rules of one shot, each written once: what counts as a tap, which ball a tap aims at, and
// how an offered colour share moves the level's progress. The level driver plays by them, and
// whatever plays or measures the game the way a player does (the bot, the ball demo, the
// benchmarks) calls the same functions rather than keeping a copy that drifts. The recount
// itself is level::CountColors (ModelRules.hpp).
#include <glm/vec2.hpp>

class Ball;
class GameModel;

namespace platform {
class Camera;
}  // namespace platform

namespace level {

inline constexpr float kTapDistance = 20.0f;   // pixels a tap may move between press and release
inline constexpr double kTapSeconds = 0.15;    // real seconds a tap may be held
inline constexpr float kAimDistance = 100.0f;  // world units a tap's ray reaches
inline constexpr float kWinShare = 99.0f;      // percent of one colour above which a level is won

// Whether a press that went down at `pressAt` and was let go at `releaseAt` (pixels),
// `heldSeconds` real seconds later, is a tap: within kTapDistance and kTapSeconds, both included.
// Where the pointer went in between does not matter.
bool IsTap(glm::vec2 pressAt, glm::vec2 releaseAt, double heldSeconds);

// The ball a tap at `screen` (pixels) aims at: the first hit, within kAimDistance, of `camera`'s
// ray through that point against the colliders of `layerMask`. On an animal stage the balls
// carry their own colliders and the hit one is the target; on a shape stage the hit must be the
// model's tap collider and the target is the model's ball nearest the hit point. nullptr when
// the ray hits nothing, or something that is neither.
Ball* AimedBall(const platform::Camera& camera, glm::vec2 screen, int layerMask, const GameModel& model,
                bool animalStage);

// How the level's progress (percent) takes one colour's share offered after a recount.
struct ShareOffer {
    bool taken = false;  // not below the progress: the share becomes the progress
    bool wins = false;   // taken and above kWinShare: the level is won at a progress of exactly 100
};
// The progress never falls within a level: a share below `progress` is refused.
ShareOffer OfferShare(float progress, float share);

}  // namespace level
