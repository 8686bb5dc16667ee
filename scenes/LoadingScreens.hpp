#pragma once
// The parts of the game's scenes that scene switching brings: the loading look shared by the
// start-up bar and the game scene's loading overlay (so one hands over to the other without a
// visible change), the overlay itself, and the scene switcher object of the game scene.
// Interface parts are laid out on the 1080 x 1920 canvas.
#include "platform/ui/RectTransform.hpp"

class LoadingRunning;
class QVSceneManager;

namespace platform {
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace platform

namespace scenes {

// Canvas units the top interface elements move down on a screen taller than 1.93 times its width.
inline constexpr float kTallScreenTopShift = 60.0f;
// kTallScreenTopShift on such a screen of `width` x `height` pixels, else 0.
float TallScreenTopShift(int width, int height);

// The look of a loading screen, built under `parent` (a canvas, or an element stretched over
// one): sky, sea, a heap of balls on an island near the top, the bar and its word below.
struct LoadingScreenParts {
    platform::GameObject* root = nullptr;  // stretched over the parent; takes every tap
    platform::Slider* slider = nullptr;
    platform::Text* text = nullptr;
};
LoadingScreenParts BuildLoadingScreen(platform::Transform* parent, const char* name);

// The game scene's loading overlay (LoadingRunning on the loading look) under `parent`,
// active. The page switcher shows and hides it around the first initialisation.
LoadingRunning* CreateLoadingOverlay(platform::Transform* parent);

// The game scene's scene switcher on a root object of its own (it moves to the persistent
// objects when it is the first), set up with the zoo scenes' enclosure counts.
QVSceneManager* CreateSceneSwitcher();

}  // namespace scenes
