#include "services/LoadingDots.hpp"

#include "platform/ui/Text.hpp"
#include "services/I18n.hpp"

namespace services {

std::string LoadingText(const std::string& dots) {
    // The font-tagged form: a Russian word needs the Cyrillic font asset.
    return I18n::Instance().__("font", "loading", {}) + dots;
}

platform::Sequence LoadingDots(platform::ObjectRef<platform::Text> text) {
    // Translated once: the language does not change while a loading screen shows.
    const std::string three = LoadingText("...");
    const std::string two = LoadingText("..");
    for (bool longer = true;; longer = !longer) {
        if (platform::Text* shown = text.get()) shown->text = longer ? three : two;
        co_await platform::Wait(kLoadingDotsSeconds);
    }
}

}  // namespace services
