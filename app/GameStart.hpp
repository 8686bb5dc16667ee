#pragma once
// The game's own start, the same in the window, headless and in the browser page, once the
// facilities are installed: the progress record's first load (it writes the first-install keys),
// the zoo's video picks asking the video service whether a video is ready, and the game's sound
// recipes given to the sound player.
namespace app {

void StartGame();

}  // namespace app
