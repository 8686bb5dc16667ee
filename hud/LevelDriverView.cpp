/*
 * Holds one process-wide set of getters and answers the displays' questions through it, so they
 * need no link to the driver itself. The view is looked up at each call, so a replaced one takes
 * effect at once.
 */
#include "hud/LevelDriverView.hpp"

#include <utility>

#include "platform/frame/ProcessRecords.hpp"

namespace hud {
namespace {

LevelDriverView& view() {
    static LevelDriverView instance;
    return instance;
}

[[maybe_unused]] const bool resetRegisteredLevelDriverView =
    platform::ProcessRecords::RegisterReset("level driver view", [] { view() = LevelDriverView{}; });

// Tests the function first, because calling an empty std::function throws.
bool ask(const std::function<bool()>& f) { return f && f(); }
int read(const std::function<int()>& f) { return f ? f() : 0; }

}  // namespace

void SetLevelDriverView(LevelDriverView v) { view() = std::move(v); }
const LevelDriverView& LevelDriver() { return view(); }

int DriverPlayerBallNum() { return read(view().PlayerBallNum); }
int DriverCurrentColorId() { return read(view().CurrentColorId); }
int DriverNextColorId() { return read(view().NextColorId); }

bool DriverIsBusy() {
    const LevelDriverView& v = view();
    return ask(v.IsModelAction) || ask(v.IsBlockedTouch) || ask(v.IsColoring) || ask(v.IsLevelComplete);
}

}  // namespace hud
