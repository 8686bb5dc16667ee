#pragma once
// The command line of the ball-isle binary: every flag, parsed into one plain struct that
// main() hands to the mode it runs (window, headless, support printouts).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/facilities/DateTime.hpp"

namespace app {

// Whether the stand-in rewarded video is ready when an offer asks.
enum class VideoMode { Always, Never, Random };

// Levels the bot plays without --autoplay-levels.
inline constexpr int DefaultAutoplayLevels = 10;

// One --screenshot FRAME:PATH request: write the picture drawn at frame `frame` (from 1) to `path`.
struct ScreenshotRequest {
    int frame = 0;
    std::string path;
    friend bool operator==(const ScreenshotRequest&, const ScreenshotRequest&) = default;
};

struct Options {
    bool help = false;                             // --help: print the flags and exit
    bool headless = false;                         // --headless: no window, simulated frames
    std::optional<int> frames;                     // --frames N: run N frames, then exit
    std::string dataDir;                           // --data-dir DIR; empty: the default data folder
    std::optional<uint32_t> seed;                  // --seed N; without it the game is unseeded
    std::optional<platform::LocalDateTime> clock;  // --clock DATE-TIME: the device clock starts there
    std::string lang;                              // --lang CODE: translation code instead of the system's
    int windowWidth = 540;                         // --window WxH, pixels
    int windowHeight = 960;
    bool fullscreen = false;                       // --fullscreen
    std::vector<ScreenshotRequest> screenshots;    // --screenshot FRAME:PATH, repeatable
    int demoBalls = 0;                             // --demo balls N: the demo scene with N balls; 0 = the game
    VideoMode video = VideoMode::Always;           // --video always|never|random
    bool printProgress = false;                    // --print-progress: print the stored progress as JSON, exit
    bool autoplay = false;                         // --autoplay: the bot plays
    std::optional<int> autoplayLevels;             // --autoplay-levels N: levels the bot plays (default 10)
    std::optional<double> autoplayMiss;            // --autoplay-miss P: share of its shots aimed at random (0)
};

// The result of parsing: `error` is empty when `options` holds the command line.
struct ParsedOptions {
    Options options;
    std::string error;
};

// Parses the arguments after the program name. Flags take their value as the next argument or
// after '=' (--frames=60); a next argument that starts with "--" is a flag, never a value. A
// repeated flag keeps its last value; --screenshot adds one each time. Numbers out of their
// range are refused as too small or too large. Also refused, before anything runs: what the
// run cannot do (a screenshot after the last frame or without the window, --fullscreen with
// --headless) and a --clock whose dates the progress could not store, at the start (the first
// sign-in date is the day before) or at the end of a run whose length is known up front.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

// The --help text: every flag with its meaning, defaults and where progress is kept.
std::string UsageText();

// The word --video takes for a mode ("always", "never", "random").
const char* VideoModeName(VideoMode mode);

}  // namespace app
