#pragma once
// The game's own start, the same in the window, headless and in the browser page.
#include <string>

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

// Whether the content can deal a level, checked before the game scene starts: reads the baked
// shapes (once per process; each missing or damaged file is named in the log with the shape that
// stands in). Empty when at least one shape can be played, else the message for the player: the
// game must not start, as its first level would have no ball and never end.
std::string CheckGameContent();

}  // namespace app
