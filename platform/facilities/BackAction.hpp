#pragma once
// The device's back action: Escape on the desktop, the phone's back key (or the browser's back
// button) in the page. One press does the first of these that applies:
//   1. the quit prompt is open: it closes, and the game goes on;
//   2. the game has a popup open: the game's handler closes its top one;
//   3. otherwise the quit prompt opens.
// Without a quit prompt installed, step 3 is left to the back end, which then quits.
#include <functional>

namespace platform {

class BackAction {
public:
    // The game's step: closes its top popup and returns true, or returns false when none is open.
    static void SetGameHandler(std::function<bool()> handler);

    // The "quit?" prompt the back action ends in.
    struct QuitPrompt {
        std::function<bool()> isOpen;
        std::function<void()> open;
        std::function<void()> close;
    };
    // Installs the prompt (every hook must be set); an empty prompt removes it.
    static void SetQuitPrompt(QuitPrompt prompt);

    // Runs one back action. False when nothing took it: no prompt is installed and the game had
    // no popup to close, so the back end should quit.
    static bool Handle();

    // Removes the game's handler and the prompt (between tests, at shutdown).
    static void Clear();
};

}  // namespace platform
