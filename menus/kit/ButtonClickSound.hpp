#pragma once
// The button-click sound of pages and popups. The sound service plays it (its "rotate" group,
// silenced with the game's sound switch); the scene wires that here so the menus play it
// without knowing the service.
#include <functional>

namespace menus {

// Makes `play` the click sound (an empty function: silence). Kept until replaced or until the
// process-wide records are reset.
void SetButtonClickSound(std::function<void()> play);
// Plays the click sound once, before returning; nothing when none is wired.
void PlayButtonClick();

}  // namespace menus
