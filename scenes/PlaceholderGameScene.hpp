#pragma once
// A stand-in for the game scene "MainScene" while the level play is not in the game: its
// camera (fitted to tall screens), the scene switcher, and the loading overlay, which shows
// the loading percent the event hub announces and nothing else.
namespace scenes {

// Registers the stand-in under "MainScene".
void RegisterPlaceholderGameScene();

}  // namespace scenes
