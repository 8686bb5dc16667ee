#pragma once
// The base of the animated popups (settings, sign-in, the extra-shots toast). A popup is visible
// exactly when its `background` (dimmed backdrop and panel) is active; its optional clip
// animation holds "OpenAnim" and "CloseAnim". Popups float over whatever page is current and do
// not close when the page changes.
//
// CloseTopPopup closes the popup opened last that is still open: a scene whose popups have no
// order of their own can make it the back action's game step (the game scene's page switcher
// has its own, UIManager::OnBackKey).
//
// Put the controller on the background itself or on an object that stays active; its closing
// sequence belongs to it. "CloseAnim" must come to an end: the popup closes only once its
// animation has stopped.
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class ClipAnimation;
class GameObject;
}  // namespace platform

class MenuPopupController : public platform::Behaviour {
public:
    // The popup's clips ("OpenAnim", "CloseAnim"); may be empty. When left empty, Awake takes a
    // clip animation on the controller's own object, if there is one.
    platform::ObjectRef<platform::ClipAnimation> anim;
    // The popup's root element; when left empty, Awake takes the controller's own object.
    platform::ObjectRef<platform::GameObject> background;

    // Takes the defaults above. Derived popups that override it call it first.
    void Awake() override;

    // Activates the background and plays "OpenAnim" (when there is an animation). A popup that
    // was closing stays open.
    void Open();
    // With an animation: cross-fades to "CloseAnim" and, at the first end of a frame at which no
    // clip plays, deactivates the background and runs CloseAnimationFinished. Without one, does
    // both before returning.
    void Close();
    // Runs when closing has finished, after the background went inactive (the base does nothing).
    virtual void CloseAnimationFinished() {}
    // The generic buttons: the click sound, then Close().
    void OnOkBtn();
    void OnCancelBtn();

    // Open and not closing.
    bool IsOpen() const;
    // Waiting for "CloseAnim" to stop.
    bool IsClosing() const { return closing_; }

    // The back action's step for the game: closes the popup opened last that is still open (not
    // closing) and returns true; false when none is.
    static bool CloseTopPopup();

private:
    platform::Sequence closeSequence();
    void finishClose();

    platform::SequenceHandle closeSequence_;
    bool closing_ = false;
};
