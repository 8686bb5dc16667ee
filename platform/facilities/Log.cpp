#include "platform/facilities/Log.hpp"

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/frame/ProcessRecords.hpp"

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;  // a sound thread's line must not tear a line of the frame
    LogSink sink;
};

// Never destroyed: a line logged by another object's destructor at exit still has a place to go.
LogState& state() {
    static LogState* s = new LogState;
    return *s;
}

bool& debugLinesOn() {
    static bool on = true;
    return on;
}

[[maybe_unused]] const bool resetRegisteredLog =
    ProcessRecords::RegisterReset("debug lines", [] { debugLinesOn() = true; });

}  // namespace

void DebugLine(std::string_view text) {
    if (debugLinesOn()) LogLine(text);
}

void SetDebugLinesEnabled(bool enabled) { debugLinesOn() = enabled; }

bool DebugLinesEnabled() { return debugLinesOn(); }

void WriteLogLineToTerminal(std::string_view text) {
    std::string line(text);
    line += '\n';
#ifdef __EMSCRIPTEN__
    // The page's stderr is the console's error channel, which the page's tests count as
    // faults; diagnostics are information, so they use the console's log.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
#else
    std::fwrite(line.data(), 1, line.size(), stderr);
#endif
}

void LogLine(std::string_view text) {
    LogState& s = state();
    std::lock_guard<std::mutex> hold(s.mutex);
    if (s.sink)
        s.sink(text);
    else
        WriteLogLineToTerminal(text);
}

void SetLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> hold(s.mutex);
    s.sink = std::move(sink);
}

}  // namespace platform
