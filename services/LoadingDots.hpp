#pragma once
// The animated word both loading screens show under their bar.
#include <string>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class Text;
}

namespace services {

// Seconds between two changes of the dots.
inline constexpr float kLoadingDotsSeconds = 0.5f;

// The font-tagged translation of "loading" followed by `dots` ("..." or "..").
std::string LoadingText(const std::string& dots);

// Runs until stopped (by its owner going away): every kLoadingDotsSeconds of game time the
// text alternates between LoadingText("...") and LoadingText(".."), starting with "..." at once.
// A text that has been freed meanwhile is left alone.
platform::Sequence LoadingDots(platform::ObjectRef<platform::Text> text);

}  // namespace services
