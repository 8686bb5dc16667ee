#pragma once
// Small steps the game scene's pages share: leaving for the zoo behind its loading cover, and
// the pop-in of one element.
#include <string>

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace menus {

// Covers the screen with the zoo loading cover (UIManager.ZooLoadingShow) and, once covered,
// asks the scene switcher for the zoo scene holding enclosure `zooIndex` for reason `orign`
// ("home" or "win"). Without a cover (or without a page switcher) the scene switcher is asked
// at once, so the request is never lost; without a switcher a line is logged and nothing happens.
void LeaveForZoo(int zooIndex, const std::string& orign);

// Shows `element` and grows it from scale 0 to `scale` over `duration` seconds, out-back, after
// `delay` seconds (its earlier motions killed first). Nothing for a null element.
void PopIn(platform::GameObject* element, float delay, float duration = 0.2f, float scale = 1.0f);

// The banner reveal of the win and fail pages: its image from transparent to white over 0.2 s,
// its scale from (1, 0, 1) to 1 over 0.2 s, and its child 0 from 1500 units to the left back to
// local x 0 over 0.3 s, out-back. Nothing for a null banner.
void RevealBanner(platform::GameObject* banner);

}  // namespace menus
