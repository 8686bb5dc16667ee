#include "app/Options.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "app/HeadlessMode.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/web/PageOptions.hpp"
#include "services/LanguageHelper.hpp"

namespace app {
namespace {

constexpr int MaxWindowSide = 16384;                                  // pixels, either side
constexpr int MaxDemoBalls = platform::PageOptions::MaxDemoBalls;      // the browser page's cap
constexpr double FrameSeconds = platform::HeadlessBackend::DefaultFrameTime;  // of a simulated frame
constexpr int MaxAutoplayLevels = 100000;

// How a text reads as a whole number against a range.
enum class Fit { Whole, NotWhole, TooSmall, TooLarge };

// Reads a whole decimal number (an optional '-', then only digits) into `value` and says where it
// falls against `min` and `max`. Any number of digits is read, so a huge number is too large
// rather than no number at all.
Fit readWhole(const std::string& text, int64_t min, int64_t max, int64_t& value) {
    size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (start == text.size()) return Fit::NotWhole;
    constexpr int64_t huge = int64_t(1) << 62;  // beyond every range here: the sum stops there
    int64_t magnitude = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return Fit::NotWhole;
        magnitude = magnitude <= (huge - 9) / 10 ? magnitude * 10 + (text[i] - '0') : huge;
    }
    value = start ? -magnitude : magnitude;
    if (value < min) return Fit::TooSmall;
    if (value > max) return Fit::TooLarge;
    return Fit::Whole;
}

// "1 ball", "3000 balls"; just the number without a noun.
std::string amount(int64_t n, const std::string& noun) {
    if (noun.empty()) return std::to_string(n);
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

// "too small (at least 1 frame)" or "too large (at most 100 frames)" for a number that does not
// fit; `note` ends the bracket when given.
std::string rangeText(Fit fit, int64_t min, int64_t max, const std::string& noun, const std::string& note = "") {
    std::string text = fit == Fit::TooSmall ? "too small (at least " + amount(min, noun)
                                            : "too large (at most " + amount(max, noun);
    return text + (note.empty() ? "" : ", " + note) + ")";
}

// Reads the flags' values off the argument list, one flag at a time.
class Reader {
public:
    explicit Reader(const std::vector<std::string>& args) : args_(args) {}

    bool Done() const { return next_ >= args_.size(); }
    // The next flag, split from an attached "=value".
    std::string NextFlag() {
        std::string arg = args_[next_++];
        attached_.reset();
        size_t eq = arg.find('=');
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            attached_ = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        return arg;
    }
    bool HasAttached() const { return attached_.has_value(); }
    // The flag's value: the attached one, else the next argument. Fails with the reason in
    // `error` when there is none, or when the next argument is a flag: "--data-dir --headless"
    // means a forgotten folder, not a folder named "--headless" ("--data-dir=--x" still works).
    std::optional<std::string> Value(std::string& error) {
        if (attached_) {
            auto value = attached_;
            attached_.reset();
            return value;
        }
        if (Done()) {
            error = "needs a value";
            return std::nullopt;
        }
        if (args_[next_].rfind("--", 0) == 0) {
            error = "needs a value, but the next argument is the flag '" + args_[next_] + "'";
            return std::nullopt;
        }
        return args_[next_++];
    }

private:
    const std::vector<std::string>& args_;
    size_t next_ = 0;
    std::optional<std::string> attached_;
};

using Handler = std::function<std::string(Reader&, Options&)>;  // returns an error, or empty

// A flag without a value.
Handler flag(bool Options::*field) {
    return [field](Reader& reader, Options& options) -> std::string {
        if (reader.HasAttached()) return "takes no value";
        options.*field = true;
        return {};
    };
}

// A flag with one value, read by `read` (which returns an error text, or empty).
Handler valued(std::function<std::string(const std::string&, Options&)> read) {
    return [read](Reader& reader, Options& options) -> std::string {
        std::string error;
        auto value = reader.Value(error);
        if (!value) return error;
        return read(*value, options);
    };
}

// The first start stores the day before the clock's local date as the last sign-in (the
// progress record's load), so that day must still have a four-digit year.
bool signInDateFits(const platform::LocalDateTime& clock) {
    return platform::FitsIsoForm(clock.LocalDate().AddSeconds(-86400.0));
}

const std::map<std::string, Handler>& handlers() {
    static const std::map<std::string, Handler> table = {
        {"--help", flag(&Options::help)},
        {"--headless", flag(&Options::headless)},
        {"--fullscreen", flag(&Options::fullscreen)},
        {"--print-progress", flag(&Options::printProgress)},
        {"--autoplay", flag(&Options::autoplay)},
        {"--autoplay-levels", valued([](const std::string& v, Options& o) -> std::string {
             int64_t n = 0;
             Fit fit = readWhole(v, 1, MaxAutoplayLevels, n);
             if (fit == Fit::NotWhole) return "needs a whole number of levels, 1 or more (got '" + v + "')";
             if (fit != Fit::Whole) return v + " is " + rangeText(fit, 1, MaxAutoplayLevels, "level");
             o.autoplayLevels = int(n);
             return {};
         })},
        {"--autoplay-miss", valued([](const std::string& v, Options& o) -> std::string {
             char* end = nullptr;
             const double p = std::strtod(v.c_str(), &end);
             if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(p) || p < 0.0 || p > 1.0)
                 return "needs a share from 0 to 1, like 0.5 (got '" + v + "')";
             o.autoplayMiss = p;
             return {};
         })},
        {"--frames", valued([](const std::string& v, Options& o) -> std::string {
             int64_t n = 0;
             Fit fit = readWhole(v, 0, INT_MAX, n);
             if (fit == Fit::NotWhole) return "needs a whole number of frames, 0 or more (got '" + v + "')";
             if (fit != Fit::Whole) return v + " is " + rangeText(fit, 0, INT_MAX, "frame");
             o.frames = int(n);
             return {};
         })},
        {"--data-dir", valued([](const std::string& v, Options& o) -> std::string {
             if (v.empty()) return "needs a folder";
             o.dataDir = v;
             return {};
         })},
        {"--seed", valued([](const std::string& v, Options& o) -> std::string {
             int64_t n = 0;
             Fit fit = readWhole(v, 0, UINT32_MAX, n);
             if (fit == Fit::NotWhole) return "needs a whole number from 0 to 4294967295 (got '" + v + "')";
             if (fit != Fit::Whole) return v + " is " + rangeText(fit, 0, UINT32_MAX, "");
             o.seed = uint32_t(n);
             return {};
         })},
        {"--clock", valued([](const std::string& v, Options& o) -> std::string {
             auto t = platform::ParseIsoDateTime(v);
             if (!t) return "needs a local date-time with offset, like 2026-12-18T09:41:07+01:00 (got '" + v + "')";
             if (!signInDateFits(*t))
                 return v + " is too early: the progress keeps dates of the years 0000 to 9999, and the first "
                            "start also stores the day before as the last sign-in, so the earliest clock is "
                            "0000-01-02T00:00:00";
             o.clock = *t;
             return {};
         })},
        {"--lang", valued([](const std::string& v, Options& o) -> std::string {
             if (v.empty()) return "needs a language code, like ru or zh-tw";
             // Refused here, not at start-up, so it reads like every other bad flag.
             if (!LanguageHelper::IsKnownCode(v))
                 return "'" + v + "' is not a language code the game knows (en, ru, zh-tw, pt, ...)";
             o.lang = v;
             return {};
         })},
        {"--window", valued([](const std::string& v, Options& o) -> std::string {
             size_t x = v.find('x');
             int64_t side[2] = {0, 0};
             Fit fit[2] = {Fit::NotWhole, Fit::NotWhole};
             if (x != std::string::npos) {
                 fit[0] = readWhole(v.substr(0, x), 1, MaxWindowSide, side[0]);
                 fit[1] = readWhole(v.substr(x + 1), 1, MaxWindowSide, side[1]);
             }
             if (fit[0] == Fit::NotWhole || fit[1] == Fit::NotWhole)
                 return "needs WIDTHxHEIGHT in pixels, like 540x960 (got '" + v + "')";
             for (int i = 0; i < 2; ++i)
                 if (fit[i] != Fit::Whole)
                     return v + ": the " + (i == 0 ? "width" : "height") + " is " +
                            rangeText(fit[i], 1, MaxWindowSide, "pixel");
             o.windowWidth = int(side[0]);
             o.windowHeight = int(side[1]);
             return {};
         })},
        {"--screenshot", valued([](const std::string& v, Options& o) -> std::string {
             size_t colon = v.find(':');
             int64_t frame = 0;
             Fit fit = colon == std::string::npos ? Fit::NotWhole : readWhole(v.substr(0, colon), 1, INT_MAX, frame);
             if (fit == Fit::NotWhole || colon + 1 >= v.size())
                 return "needs FRAME:PATH, like 60:shot.png, frames from 1 (got '" + v + "')";
             if (fit != Fit::Whole) return v + ": the frame is " + rangeText(fit, 1, INT_MAX, "", "frames count from 1");
             o.screenshots.push_back({int(frame), v.substr(colon + 1)});
             return {};
         })},
        {"--video", valued([](const std::string& v, Options& o) -> std::string {
             for (VideoMode mode : {VideoMode::Always, VideoMode::Never, VideoMode::Random})
                 if (v == VideoModeName(mode)) {
                     o.video = mode;
                     return {};
                 }
             return "needs always, never or random (got '" + v + "')";
         })},
        // The browser page's server is a script's; the binary would take the port and serve nothing.
        {"--port", [](Reader&, Options&) -> std::string {
             return "is a flag of ./play web (the browser page's server), not of the game: run ./play web --port N";
         }},
        // Two values: what to show, and how many.
        {"--demo", [](Reader& reader, Options& o) -> std::string {
             std::string error;
             auto kind = reader.Value(error);
             if (!kind || *kind != "balls") return "needs 'balls N', like --demo balls 3000";
             auto count = reader.Value(error);
             int64_t n = 0;
             Fit fit = count ? readWhole(*count, 1, MaxDemoBalls, n) : Fit::NotWhole;
             if (fit == Fit::NotWhole) return "needs a number of balls, 1 or more, like --demo balls 3000";
             // Every ball is a scene object: the page's cap keeps a typo from using up the memory.
             if (fit != Fit::Whole)
                 return "balls " + *count + " is " +
                        rangeText(fit, 1, MaxDemoBalls, "ball", fit == Fit::TooLarge ? "as on the browser page" : "");
             o.demoBalls = int(n);
             return {};
         }},
    };
    return table;
}

// The frames the run lasts, when that is known before it starts: headless, --frames or the
// default; in the window, --frames, else the last screenshot (the window closes after it).
std::optional<int> plannedFrames(const Options& o) {
    // The bot runs until its levels are played, however many frames that takes.
    if (o.autoplay && !o.frames) return std::nullopt;
    if (o.headless) return o.frames.value_or(DefaultHeadlessFrames);
    if (o.frames) return o.frames;
    if (o.screenshots.empty()) return std::nullopt;
    int last = 0;
    for (const ScreenshotRequest& shot : o.screenshots) last = std::max(last, shot.frame);
    return last;
}

// What the flags ask for together that the run cannot do; empty when it can.
std::string conflictError(const Options& o) {
    if (!o.autoplay && o.autoplayLevels) return "--autoplay-levels sets the bot's levels: add --autoplay";
    if (!o.autoplay && o.autoplayMiss) return "--autoplay-miss sets the bot's misses: add --autoplay";
    if (o.autoplay && o.demoBalls > 0) return "--autoplay plays the game: the --demo scene has nothing to play";
    if (o.headless && !o.screenshots.empty()) return "--screenshot needs the window: with --headless nothing is drawn";
    if (o.headless && o.fullscreen) return "--fullscreen needs the window: --headless has none";
    if (o.frames)
        for (const ScreenshotRequest& shot : o.screenshots)
            if (shot.frame > *o.frames)
                return "--screenshot " + std::to_string(shot.frame) + ":" + shot.path + " asks for frame " +
                       std::to_string(shot.frame) + ", but --frames " + std::to_string(*o.frames) +
                       " ends the run after frame " + std::to_string(*o.frames);
    if (o.clock) {
        // The clock moves with the frames; the window's are paced to no faster than
        // FrameSeconds, so a run planned past the last storable moment certainly gets there.
        std::optional<int> frames = plannedFrames(o);
        auto runTicks = [](int n) {
            return int64_t(std::llround(double(n) * FrameSeconds * double(platform::LocalDateTime::TicksPerSecond)));
        };
        platform::LocalDateTime latest = platform::LatestIsoDateTime(o.clock->offsetMinutes);
        if (frames && o.clock->utcTicks + runTicks(*frames) > latest.utcTicks) {
            platform::LocalDateTime lastStart{latest.utcTicks - runTicks(*frames), o.clock->offsetMinutes};
            return "--clock " + platform::FormatIsoDateTime(*o.clock) + " is too late for a run of " +
                   amount(*frames, "frame") + ": the clock moves with the frames and would pass " +
                   platform::FormatIsoDateTime(latest) +
                   ", the last moment the progress can store; start it at " + platform::FormatIsoDateTime(lastStart) +
                   " or earlier, or run fewer frames";
        }
    }
    return {};
}

}  // namespace

const char* VideoModeName(VideoMode mode) {
    switch (mode) {
        case VideoMode::Always: return "always";
        case VideoMode::Never: return "never";
        case VideoMode::Random: return "random";
    }
    return "always";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    Reader reader(args);
    while (!reader.Done()) {
        std::string name = reader.NextFlag();
        if (name == "-h") name = "--help";
        auto handler = handlers().find(name);
        if (handler == handlers().end()) {
            parsed.error = name.rfind("-", 0) == 0 ? "unknown flag '" + name + "'"
                                                   : "unexpected argument '" + name + "' (flags start with --)";
            return parsed;
        }
        std::string error = handler->second(reader, parsed.options);
        if (!error.empty()) {
            parsed.error = name + " " + error;
            return parsed;
        }
    }
    // --help answers whatever else the line asks for.
    if (!parsed.options.help) parsed.error = conflictError(parsed.options);
    return parsed;
}

std::string UsageText() {
    // The text lives in app/usage.txt, so ./play can show it before anything is built.
    return
#include "app/UsageText.inc"
        ;
}

}  // namespace app
