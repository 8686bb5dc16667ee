#pragma once
// The level-cleared card between the levels of a normal stage (MenuPages::LevelFinish). It needs
// no input: it pops in, and 0.6 s after it was shown the next level's model is prepared and play
// starts on it (the level driver then changes to the in-game page, which hides this card).
//
// The card shows the stage number and the stage's levels, those done filled in.
#include <memory>
#include <vector>

#include "menus/kit/AbstractMenuPage.hpp"
#include "platform/frame/Sequence.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

class LevelFinishPage : public AbstractMenuPage {
public:
    // Seconds from showing to preparing the next level.
    static constexpr float NextLevelDelay = 0.6f;
    // Seconds of the card's pop-in and of its shrink on hiding.
    static constexpr float CardSeconds = 0.45f;

    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::GameObject> levelFinish;         // the card
    platform::ObjectRef<platform::Text> stageText;                 // "Level N" (the stage number)
    std::vector<platform::ObjectRef<platform::Image>> levelMarks;  // one per level of the stage

    // Shows the page, grows the card from scale 0 to 1 over 0.45 s (out-back) and, 0.6 s later,
    // prepares the next level (GameInit) and, once its model is ready, starts it (GameStart).
    void Show() override;
    // Shrinks the card to scale 0 over 0.45 s (in-back; the page counts as in animation
    // meanwhile), then hides as every page does.
    void Hide(OnHideAnimationEnd _hide) override;

private:
    platform::Sequence goOn();
    void paintCard();

    platform::SequenceHandle goOn_;
};
