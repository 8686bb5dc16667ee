#pragma once
// The cover that closes over the screen before the game goes to the zoo or back, and opens again
// in the scene that comes next: a backdrop with a round opening that shrinks from ten times its
// size until the screen is shut, while the game's icon slides in from the left and lands in the
// middle with a squash; opening, the icon slides out and the backdrop grows away.
//
// The component sits on the cover's root, which is active exactly while the cover shows. Set up
// with the scene; times are game seconds.
#include <functional>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class AnimalController;
class GameObject;
}  // namespace platform

class ZooLoading : public platform::Behaviour {
public:
    // ---- Set up with the scene ----
    platform::ObjectRef<platform::GameObject> bg;    // the backdrop: scale 10 open, 1 shut
    platform::ObjectRef<platform::GameObject> icon;  // the icon that slides in and out
    // The icon's idle motion, with the bool "Icon": true while the icon idles.
    platform::ObjectRef<platform::AnimalController> iconIdle;

    // Shuts the screen: the backdrop from 10 to 1 over 0.6 s, the icon from 2000 units to the
    // left to the middle over 0.5 s (in-cubic), then its squash (0.05 s), stretch (0.1 s) and
    // settle (0.05 s); then "Icon" turns true and `callback` runs, 0.7 s after the call.
    void Show(std::function<void()> callback);
    // Opens the screen: the icon out to the left over 0.5 s (in-cubic), the backdrop from 1 to 10
    // over 0.6 s after 0.2 s (in-sine); then the cover hides, "Icon" turns true and `callback`
    // runs, 0.8 s after the call. Either call cuts short the other's motion (its callback is not
    // run).
    void Hide(std::function<void()> callback);

private:
    void setIconIdle(bool idle);
};
