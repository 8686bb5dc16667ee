#pragma once
// The revive offer (MenuPages::ReveivePage), shown by the level driver when the shots run out
// and a revive video is ready: five seconds of real time, drawn as a closing ring, to watch a
// video for extra shots. The video button pops in 0.3 s after the page is asked to show and
// pulses; the no-thanks button follows 3 s later. The first press of either button decides;
// when the five seconds run out first, the level is lost. The page's ball is the skin instance
// of display slot 3, painted in the colour of the shot in hand.
//
// Put the page on an object that stays active (the container a child of it): its reveal and
// countdown sequences belong to it, and the reveal shows the container only after 0.3 s.
#include <functional>
#include <memory>

#include "menus/kit/AbstractMenuPage.hpp"
#include "platform/frame/Sequence.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

class ReveivePage : public AbstractMenuPage {
public:
    // Seconds of real time the offer stands.
    static constexpr float CountdownSeconds = 5.0f;
    // The skin display slot that holds the page's ball.
    static constexpr int BallSlot = 3;

    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::Image> timeRatio;         // radial fill: 1 = all the time left
    platform::ObjectRef<platform::GameObject> continueBtn;  // the video button
    platform::ObjectRef<platform::GameObject> nothanksBtn;
    platform::ObjectRef<platform::Text> addBallNum;  // shots a revive gives

    // ---- State --------------------------------------------------------------------------------
    platform::SequenceHandle circleTimeFlowCor;  // the running countdown
    bool isBtnClick = false;                     // a button has decided; later presses do nothing

    // Writes the revive's shots, hides the no-thanks button, paints the page's ball in the colour
    // of the shot in hand and starts the reveal: 0.3 s later
    // the page shows, the video button grows in and pulses and the countdown starts; 3 s after
    // that the no-thanks button grows in.
    void Show() override;
    // Stops the reveal and the countdown, then hides as every page does.
    void Hide(OnHideAnimationEnd _hide) override;

    // First press only: stops the countdown, click sound, the "game_revive" video (with the
    // stage); watched to the end: GameContinue, else Dead.
    void OnContinueButtonClick();
    // First press only: stops the countdown, click sound, Dead.
    void OnNoThanksButtonClick();

private:
    platform::Sequence reveal();
    platform::Sequence circleTimeFlow();
    void stopCountdown();

    platform::SequenceHandle reveal_;
};
