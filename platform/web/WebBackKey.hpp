#pragma once
// A phone's back key (and the browser's back button) as the game's back action: the page keeps
// one history entry of its own in front, so going back lands on the page again and runs
// platform::BackAction (closes the game's top popup, or the quit card, or asks to quit) instead
// of leaving. When nothing takes the back action, the page goes back for real.
namespace platform {

class WebBackKey {
public:
    // Puts the page's own history entry in front and starts listening for back.
    static void Attach();
    // Leaves the page as the back key would have without the game (the quit card's "Quit").
    // Where the page was opened first, with nothing to go back to, the page stays.
    static void LeavePage();
};

}  // namespace platform
