#include "platform/web/WebBackKey.hpp"

#include <emscripten.h>

#include "platform/facilities/BackAction.hpp"

// The page's entry in front of the history is marked so a reload does not stack more of them.
// Once leaving, every step back goes on back until the page is gone; with nothing before the
// page to go back to, it is still here a moment later and the back key works as before.
EM_JS(void, ballisle_attach_back_key, (), {
    if (!window.history || !history.pushState) return;
    var arm = function() {
        if (!(history.state && history.state.ballIsle === "back key")) history.pushState({ballIsle: "back key"}, "");
    };
    Module["ballIsleLeaving"] = false;
    Module["ballIsleLeave"] = function() {
        Module["ballIsleLeaving"] = true;
        history.back();
        setTimeout(function() {
            Module["ballIsleLeaving"] = false;
            arm();
        }, 1000);
    };
    arm();
    window.addEventListener("popstate", function(event) {
        if (event.state && event.state.ballIsle === "back key") return;  // forward onto our own entry
        if (Module["ballIsleLeaving"]) {
            history.back();
            return;
        }
        if (Module.ccall("ballisle_back_key", "number", [], [])) arm();
        else history.back();
    });
});

EM_JS(void, ballisle_leave_page, (), {
    if (Module["ballIsleLeave"]) Module["ballIsleLeave"]();
});

extern "C" EMSCRIPTEN_KEEPALIVE int ballisle_back_key() { return platform::BackAction::Handle() ? 1 : 0; }

namespace platform {

void WebBackKey::Attach() { ballisle_attach_back_key(); }

void WebBackKey::LeavePage() { ballisle_leave_page(); }

}  // namespace platform
