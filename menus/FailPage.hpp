#pragma once
// The page after a lost level (MenuPages::FailPage). Outside an animal stage it still moves the
// animal a little further (the lost level's percent), logs "game_finish" as a failure, and after
// repeated losses offers to skip the level for a video; its retry button starts the level again,
// or the animal stage first when the animal is complete. On an animal stage it shows only its
// banner and the retry button, and changes and logs nothing.
//
// Between the banner and the buttons stand the way to the next boss (drawn for the stage just
// lost, without its step) and the animal's completion counting up to the new percent.
#include <memory>

#include "menus/kit/AbstractMenuPage.hpp"
#include "platform/scene/Object.hpp"

class FinishAnimalPercentController;
class FinishStagePercentController;

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

class FailPage : public AbstractMenuPage {
public:
    // Seconds before the animal's completion pops in and counts.
    static constexpr float AnimalPercentDelay = 0.8f;

    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::GameObject> failedBg;       // title banner; child 0 slides in
    platform::ObjectRef<platform::GameObject> stagePercent;   // the stage line
    platform::ObjectRef<platform::GameObject> animalPercent;  // the animal progress
    platform::ObjectRef<platform::GameObject> skipBtn;
    platform::ObjectRef<platform::GameObject> retryBtn;
    platform::ObjectRef<platform::Text> retryBtnText;
    // The displays that `stagePercent` and `animalPercent` carry.
    platform::ObjectRef<FinishStagePercentController> finishStagePercent;
    platform::ObjectRef<FinishAnimalPercentController> finishAnimalPercent;

    // Shows the stage name alone on the level-number display, builds the panel (the animal's
    // percent, the skip offer, "game_finish" with status "skip" or "fail") and shows the page.
    void Show() override;

    // Click sound, "game_finish_retry_click", the animal stage first when the animal is
    // complete; the page hides and the level is prepared and started again.
    void OnRetryButtonClick();
    // Click sound and the "game_finish_skip" video (with the stage). Watched: the level counts as
    // passed (GameSkip, back home). Not watched: a retry without its event.
    void OnSkipButtonClick();

    // Whether this showing offered the skip.
    bool SkipOffered() const { return skipOffered_; }

private:
    void showAnimalStagePanel();
    void showPanel();
    void leave();

    bool skipOffered_ = false;
    bool videoOpen_ = false;
};
