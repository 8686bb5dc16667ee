/*
 * Show stores the callback and finish runs it once, still inside Show when an auto result is set.
 */
#include "tests/support/ScriptedVideoProvider.hpp"

void ScriptedVideoProvider::Show(const std::string& position, std::function<void(bool watched)> onClosed) {
    shown_.push_back(position);
    pending_ = std::move(onClosed);
    if (autoResult_) finish(*autoResult_);
}

bool ScriptedVideoProvider::finish(bool watched) {
    if (!pending_) return false;
    // Clear first: the callback may start the next video.
    std::function<void(bool)> report = std::move(pending_);
    // A moved-from std::function has an unspecified value; IsReady and IsShowing need it empty.
    pending_ = nullptr;
    report(watched);
    return true;
}
