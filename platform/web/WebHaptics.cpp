#include "platform/web/WebHaptics.hpp"

#include <emscripten.h>

// 20 ms reads as a firm tap on the phones that vibrate at all; longer feels like a buzz.
EM_JS(void, ballisle_vibrate, (int milliseconds), {
    try {
        if (navigator.vibrate) navigator.vibrate(milliseconds);
    } catch (e) {
    }
});

namespace platform {

void WebHaptics::MediumImpact() { ballisle_vibrate(20); }

}  // namespace platform
