#pragma once
// The engine's diagnostic log: one function every part of the program writes its lines through
// (sound, display, scenes, screenshots, the store, the progress record), so the terminal and
// the run's log file always hold the same lines.
#include <functional>
#include <string_view>

namespace platform {

// Where diagnostic lines go. Called once per line, without the line's newline, on the thread
// that logs; calls never overlap. A sink must not log itself.
using LogSink = std::function<void(std::string_view line)>;

// Writes one diagnostic line (`text` without a trailing newline; embedded newlines are kept) to
// the sink. Until a sink is set, lines go to stderr on the desktop and to the browser's
// console log on the page. Never writes to stdout on the desktop, which carries the program's
// own output (--print-progress's JSON).
void LogLine(std::string_view text);

// Sends every later line to `sink` instead; an empty sink restores the default. The sink must
// stay callable until it is replaced.
void SetLogSink(LogSink sink);

// The game's own progress lines (a build's ball count, a redraw's retry number): written as
// LogLine writes them while they are switched on, dropped while off. The level driver switches
// them off when it starts, as a release shows none; faults and bad content always go through
// LogLine. On at start-up and after ProcessRecords::ResetAll.
void DebugLine(std::string_view text);
void SetDebugLinesEnabled(bool enabled);
bool DebugLinesEnabled();

// The default destination: `text` and a newline on stderr (the console log on the page).
void WriteLogLineToTerminal(std::string_view text);

}  // namespace platform
