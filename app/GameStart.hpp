#pragma once
// The game's own start, the same in the window, headless and in the browser page.
#include "app/Options.hpp"

namespace app {

// What the start options set for the game before anything draws a random number or offers a
// video: the random seed (none: seeded from entropy) and whether the stand-in rewarded video is
// ready. The translation override stays with each mode: the binary refuses an unknown --lang,
// the page carries on in the browser's language.
void ConfigureGame(const Options& options);

// Once the facilities are installed: the progress record's first load (it writes the
// first-install keys), the zoo's video picks asking the video service whether a video is ready,
// the game's sound recipes given to the sound player, and the page buttons' click sound.
void StartGame();

}  // namespace app
