#pragma once
// Steps the zoo's popups and its boat share: leaving the area behind the zoo loading cover, the
// popups' closing, which gives the park its taps back only 0.3 s after the popup went, so the tap
// that closed it cannot also open an enclosure behind it, and reading a zoo's level.
#include <functional>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
}  // namespace platform

namespace zoo {

// Game seconds from a zoo popup's closing to the park taking taps again.
inline constexpr float kPopUpUnblockDelay = 0.3f;

// Shuts the zoo loading cover (ZooUIManager::ZooLoadingShow) and, once the screen is covered,
// opens the zoo area of enclosure `zooIndex()` (asked then) for the reason "home". Without a
// cover the scene switcher is asked at once, so a trip is never lost; without a switcher a line
// is logged and nothing happens.
void SailToZoo(std::function<int()> zooIndex);
// The same, to the game scene (QVSceneManager::LoadMainScene).
void LeaveForMainScene();

// The zoo level of `zooIndex`, 0 for a zoo never built. Unlike GetZooLevelByIndex it adds no
// entry for a zoo the record does not hold, so counting an area's zoos leaves the stored map as
// it was.
int ZooLevelOf(int zooIndex);

// A zoo popup's closing as a sequence for its owner to run: `background` hidden (at once when
// `hideFirst`, else after the wait), then, kPopUpUnblockDelay later, the driver's IsUping
// cleared.
platform::Sequence ClosePopUp(platform::ObjectRef<platform::GameObject> background, bool hideFirst);

}  // namespace zoo
