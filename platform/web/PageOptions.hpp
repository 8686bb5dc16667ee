#pragma once
#include <string>
#include <vector>

namespace platform {

// What the page's address asks for, from its query ("?demo=balls&n=1000&lang=ru"): the
// browser's stand-in for the desktop's command line.
struct PageOptions {
    std::string demo;          // "balls": the ball demo scene instead of the game; empty: the game
    int demoBalls = 1000;      // how many balls the demo shows, 1..MaxDemoBalls
    std::string language;      // a language code that overrides the browser's ("ru", "zh-TW"); empty: the browser's
    std::vector<std::string> problems;  // one line per value that was refused (the defaults stay)

    static constexpr int MaxDemoBalls = 100000;
};

// Reads `query` (location.search, with or without the leading "?"). Unknown names are ignored;
// values are percent-decoded; a refused value keeps its default and adds a line to `problems`.
PageOptions ParsePageQuery(const std::string& query);

}  // namespace platform
