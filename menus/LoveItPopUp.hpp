#pragma once
// The love-it question after an animal win, on the way back from the zoo: "no" closes it, "yes"
// closes it and, when the platform allows a rating request now, opens the rate popup. The level
// driver asks for it only while the rate popup has never been shown.
//
// Put the controller on an object that stays active (the background a child of it): the button
// pop-ins are tweens of its buttons.
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
}  // namespace platform

class LoveItPopUp : public platform::Behaviour {
public:
    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::GameObject> background;  // dimmed backdrop and panel
    platform::ObjectRef<platform::GameObject> not_;        // the "no" button
    platform::ObjectRef<platform::GameObject> yes;         // the "yes" button

    // The question is used up until the next animal win (CouldShowRate false); the background
    // shows and the buttons pop in: "no" over 0.2 s, "yes" 0.1 s later (out-back).
    void Show();
    // Hides the background.
    void Close();
    // Whether the background shows.
    bool IsOpen() const;

    // Click sound and close.
    void OnBackButtonClick();
    // Click sound, close, and the rate popup when the platform allows a rating request now.
    void OnLoveButtonClick();
};
