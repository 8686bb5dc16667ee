#include "menus/kit/ButtonClickSound.hpp"

#include <utility>

#include "platform/frame/ProcessRecords.hpp"

namespace menus {

namespace {

std::function<void()>& clickSound() {
    static std::function<void()> play;
    return play;
}

[[maybe_unused]] const bool resetRegisteredButtonClickSound =
    platform::ProcessRecords::RegisterReset("menus click sound", [] { clickSound() = nullptr; });

}  // namespace

void SetButtonClickSound(std::function<void()> play) { clickSound() = std::move(play); }

void PlayButtonClick() {
    // A copy: the sound may rewire the hook while it plays.
    if (std::function<void()> play = clickSound()) play();
}

}  // namespace menus
