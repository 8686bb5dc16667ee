#pragma once
// Where the player's data lives on the desktop: progress.db, analytics.jsonl and logs.
#include <string>

namespace platform {

// The default data folder: $XDG_DATA_HOME/ball-isle/ when XDG_DATA_HOME is an absolute path,
// else ~/.local/share/ball-isle/ (home from $HOME, else the password database). Ends in '/'.
// Empty when no home folder can be found. The `--data-dir` flag overrides it.
std::string DefaultDataDir();

}  // namespace platform
