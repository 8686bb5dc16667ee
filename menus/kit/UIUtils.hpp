#pragma once
// Interface routines shared by the game's pages and popups.
#include <functional>

#include <glm/vec3.hpp>

#include "platform/scene/Templates.hpp"

namespace platform {
class GameObject;
}

namespace KLOV {

class UIUtils {
public:
    // The flight of reward icons (coins, diamonds) to a counter. `instanceCnt` copies of the icon
    // template appear scattered around the centre of the canvas that holds `target`, turned at
    // random and clear; each fades in (0.5 s, after 0.5 + 0.05 i s), spins half a turn over 2 s,
    // bobs 100 units down, up and down again (3 x 0.5 s, in-out-sine, after 0.05 (i - 1) s) and
    // then flies to `target` in 0.7 s (in-sine), where it is destroyed. `propertyAddCnt` is paid
    // out as they arrive: stepCallback(propertyAddCnt / instanceCnt) for each arrival but the
    // last, which carries the rest, so the steps add up to exactly `propertyAddCnt`; then
    // completeCallback. Either callback may be empty. An icon template that does not build an
    // interface element, or a target that is not on a canvas, is logged as an error and only
    // completeCallback runs (before this returns). With no icons to fly the whole amount is one
    // step, and both callbacks run before this returns.
    static void FlyDiamond(const platform::TemplateFactory& iconTemplate, platform::GameObject* target,
                           int instanceCnt, int propertyAddCnt, std::function<void(int)> stepCallback,
                           std::function<void()> completeCallback);

    // The flights from a point of the screen to a counter (the idle coins, the stars) place their
    // icons under an element centred on the canvas; these turn screen points into its units.
    // A screen point (pixels) in canvas units from the screen's centre in whole pixels, z 0.
    static glm::vec3 ScreenToCentredCanvas(glm::vec3 screen);
    // Where `element` shows on the screen, pixels: an interface element's pivot as its canvas
    // draws it (laid out for the screen now), else its world position.
    static glm::vec3 ScreenPointOf(platform::GameObject* element);
};

}  // namespace KLOV
