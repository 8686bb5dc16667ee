#pragma once
// The "Quit the game?" card the back action ends in (Escape on the desktop): it opens when the
// game has no popup left to close, asks with two buttons, and closes again on "Keep playing" or
// on a second back press. "Quit" ends the game through the hook the app installs. The card sits
// over every page and popup (under only the video card), takes every tap while it shows, and
// stays through a scene change.
#include <functional>

#include "platform/scene/Behaviour.hpp"

namespace platform {
class Button;
}

class QuitPrompt : public platform::Behaviour {
public:
    // Sorting order of the card's canvas: over the game's pages and popups, under the video card.
    static constexpr int CanvasSortingOrder = 29000;

    // Makes the card the back action's last step; `onQuit` ends the game when the player confirms.
    static void Install(std::function<void()> onQuit);
    // Takes the card out of the back action and closes it.
    static void Uninstall();

    // The open card, or null.
    static QuitPrompt* Current();
    // Opens the card (nothing when it is open already).
    static void Open();
    // Closes the card: the game goes on (nothing when it is closed).
    static void Close();

    // The buttons, for the game's own tests and the bot.
    platform::Button* QuitButton() const { return quit_; }
    platform::Button* KeepPlayingButton() const { return keepPlaying_; }

private:
    platform::Button* quit_ = nullptr;
    platform::Button* keepPlaying_ = nullptr;
};
