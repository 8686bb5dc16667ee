#pragma once
// Runs a real program of the build (the game binary) as a player or support person would, its
// output caught in files.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct BinaryRun {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out, err;
};

// How a run differs from the test's own process.
struct BinaryRunSettings {
    std::vector<std::pair<std::string, std::optional<std::string>>> env;  // set, or unset when empty
    // Run as an ordinary player owning this folder. The player runs a copy of the binary and of
    // the content folder, made in "<folder>/.game/", since it may not be let into the build's.
    std::optional<std::string> playerFolder;
};

// Runs `binary` with `args` and waits for it; stdout and stderr go to files in `scratch`.
BinaryRun RunBinary(const std::string& binary, const std::vector<std::string>& args, const std::string& scratch,
                    const BinaryRunSettings& settings = {});
