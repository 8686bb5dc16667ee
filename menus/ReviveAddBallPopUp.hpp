#pragma once
// The extra-shots toast: after a revive it tells how many shots were added ("+5 balls"), pops
// in, holds a moment and shrinks away by itself, about 1.5 s in all. It takes no taps and is not
// a step of the back action: play goes on under it.
//
// Put the controller on the toast's own panel (its `background`); the panel is hidden between
// toasts.
#include "menus/kit/MenuPopupController.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class Text;
}  // namespace platform

class ReviveAddBallPopUp : public MenuPopupController {
public:
    static constexpr float GrowSeconds = 0.45f;    // scale 0 -> 1, out-back
    static constexpr float HoldSeconds = 0.6f;     // fully shown
    static constexpr float ShrinkSeconds = 0.45f;  // scale 1 -> 0, in-back, then hidden

    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::Text> addText;

    // Writes "+`ballNum` balls" (translated; in the Cyrillic font for Russian), shows the panel and
    // plays its grow, hold and shrink; the panel hides when the shrink ends. A toast shown again
    // while one plays starts over from scale 0 with the new number.
    void Show(int ballNum);
    // Whether the toast is on screen (from Show until its shrink has ended).
    bool IsShowing() const;
};
