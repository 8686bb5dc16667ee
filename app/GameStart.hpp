#pragma once
// The game's own start, the same in the window, headless and in the browser page, once the
// facilities are installed: the progress record's first load (it writes the first-install keys)
// and the zoo's video picks asking the video service whether a video is ready.
namespace app {

void StartGame();

}  // namespace app
