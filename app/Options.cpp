#include "app/Options.hpp"

#include <climits>
#include <functional>
#include <map>

#include "platform/facilities/Device.hpp"

namespace app {
namespace {

// A whole decimal number from `min` to `max`, with nothing else in the text.
std::optional<int64_t> parseNumber(const std::string& text, int64_t min, int64_t max) {
    if (text.empty() || text.size() > 12) return std::nullopt;
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    int64_t value = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (start) value = -value;
    if (value < min || value > max) return std::nullopt;
    return value;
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
    // The flag's value: the attached one, else the next argument.
    std::optional<std::string> Value() {
        if (attached_) {
            auto value = attached_;
            attached_.reset();
            return value;
        }
        if (Done()) return std::nullopt;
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
        auto value = reader.Value();
        if (!value) return "needs a value";
        return read(*value, options);
    };
}

const std::map<std::string, Handler>& handlers() {
    static const std::map<std::string, Handler> table = {
        {"--help", flag(&Options::help)},
        {"--headless", flag(&Options::headless)},
        {"--fullscreen", flag(&Options::fullscreen)},
        {"--print-progress", flag(&Options::printProgress)},
        {"--frames", valued([](const std::string& v, Options& o) -> std::string {
             auto n = parseNumber(v, 0, INT_MAX);
             if (!n) return "needs a whole number of frames, 0 or more (got '" + v + "')";
             o.frames = int(*n);
             return {};
         })},
        {"--data-dir", valued([](const std::string& v, Options& o) -> std::string {
             if (v.empty()) return "needs a folder";
             o.dataDir = v;
             return {};
         })},
        {"--seed", valued([](const std::string& v, Options& o) -> std::string {
             auto n = parseNumber(v, 0, UINT32_MAX);
             if (!n) return "needs a whole number from 0 to 4294967295 (got '" + v + "')";
             o.seed = uint32_t(*n);
             return {};
         })},
        {"--clock", valued([](const std::string& v, Options& o) -> std::string {
             auto t = platform::ParseIsoDateTime(v);
             if (!t) return "needs a local date-time with offset, like 2026-12-18T09:41:07+01:00 (got '" + v + "')";
             o.clock = *t;
             return {};
         })},
        {"--lang", valued([](const std::string& v, Options& o) -> std::string {
             if (v.empty()) return "needs a language code, like ru or zh-tw";
             o.lang = v;
             return {};
         })},
        {"--window", valued([](const std::string& v, Options& o) -> std::string {
             size_t x = v.find('x');
             auto w = x == std::string::npos ? std::nullopt : parseNumber(v.substr(0, x), 1, 16384);
             auto h = x == std::string::npos ? std::nullopt : parseNumber(v.substr(x + 1), 1, 16384);
             if (!w || !h) return "needs WIDTHxHEIGHT in pixels, like 540x960 (got '" + v + "')";
             o.windowWidth = int(*w);
             o.windowHeight = int(*h);
             return {};
         })},
        {"--screenshot", valued([](const std::string& v, Options& o) -> std::string {
             size_t colon = v.find(':');
             auto frame = colon == std::string::npos ? std::nullopt : parseNumber(v.substr(0, colon), 1, INT_MAX);
             if (!frame || colon + 1 >= v.size()) return "needs FRAME:PATH, like 60:shot.png, frames from 1 (got '" + v + "')";
             o.screenshots.push_back({int(*frame), v.substr(colon + 1)});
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
        {"--port", valued([](const std::string& v, Options& o) -> std::string {
             auto n = parseNumber(v, 1, 65535);
             if (!n) return "needs a port number from 1 to 65535 (got '" + v + "')";
             o.port = int(*n);
             return {};
         })},
        // Two values: what to show, and how many.
        {"--demo", [](Reader& reader, Options& o) -> std::string {
             auto kind = reader.Value();
             if (!kind || *kind != "balls") return "needs 'balls N', like --demo balls 3000";
             auto count = reader.Value();
             auto n = count ? parseNumber(*count, 1, INT_MAX) : std::nullopt;
             if (!n) return "needs a number of balls, 1 or more, like --demo balls 3000";
             o.demoBalls = int(*n);
             return {};
         }},
    };
    return table;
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
    return parsed;
}

std::string UsageText() {
    // The text lives in app/usage.txt, so ./play can show it before anything is built.
    return
#include "app/UsageText.inc"
        ;
}

}  // namespace app
