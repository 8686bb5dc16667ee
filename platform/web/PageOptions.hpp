#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the page's address asks for, from its query ("?demo=balls&n=1000&lang=ru"): the
// browser's stand-in for the desktop's command line (--demo balls N, --lang, --video, --seed).
struct PageOptions {
    std::string demo;          // "balls": the ball demo scene instead of the game; empty: the game
    int demoBalls = 1000;      // how many balls the demo shows, 1..MaxDemoBalls
    std::string language;      // the translation code to use ("ru", "zh-tw"); empty: the browser's language's
    std::string video = "always";   // whether a rewarded video is ready: "always", "never" or "random"
    std::optional<uint32_t> seed;   // the game's random seed; none: unseeded
    // step=1/60 or step=0.02: every animation frame advances the game by this many seconds,
    // however long it really took, as the offscreen desktop's frames do (MinStep..MaxStep);
    // none: frames take the browser's own time between them.
    std::optional<double> fixedStep;
    std::vector<std::string> problems;  // one line per value that was refused (the defaults stay)

    static constexpr int MaxDemoBalls = 100000;
    static constexpr double MinStep = 0.001;  // seconds
    static constexpr double MaxStep = 1.0;
};

// Reads `query` (location.search, with or without the leading "?"). Unknown names are ignored;
// values are percent-decoded; a refused value keeps its default and adds a line to `problems`.
PageOptions ParsePageQuery(const std::string& query);

}  // namespace platform
