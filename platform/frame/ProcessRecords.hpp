#pragma once
// The process-wide records (the engine, the back action, the default easing, the facilities,
// and the game's static records above the engine) and the one call that resets them all, so a
// test harness can start every case from a fresh process without knowing the game.
//
// A record registers its reset in the source file that defines its state, at static
// initialisation: whenever a program links the state, it links the registration with it (a
// registration in a file of its own would be dropped from a static library when nothing
// else in that file is referenced).
#include <functional>
#include <string>
#include <vector>

namespace platform {

class ProcessRecords {
public:
    // Adds `reset` under `name`; returns true so a file can register from a namespace-scope
    // initialiser. A second registration under a name already taken does nothing.
    static bool RegisterReset(const std::string& name, std::function<void()> reset);

    // Engine::Reset first (objects are torn down while the other records are still wired),
    // then every registered reset in the order registered. Only between frames.
    static void ResetAll();

    // The registered names, in order (for a test that proves its records are reached).
    static std::vector<std::string> Names();
};

}  // namespace platform
