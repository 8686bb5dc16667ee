#include "platform/web/WebBackKey.hpp"

#include <emscripten.h>

#include "platform/BackAction.hpp"

// The page's entry in front of the history is marked so a reload does not stack more of them.
// Once leaving, every step back goes on back until the page is gone.
EM_JS(void, ballisle_attach_back_key, (), {
    if (!window.history || !history.pushState) return;
    var mark = {ballIsle: "back key"};
    var marked = function(state) { return state && state.ballIsle === mark.ballIsle; };
    if (!marked(history.state)) history.pushState(mark, "");
    Module["ballIsleLeaving"] = false;
    window.addEventListener("popstate", function(event) {
        if (marked(event.state)) return;  // forward onto our own entry
        if (Module["ballIsleLeaving"]) {
            history.back();
            return;
        }
        var taken = Module.ccall("ballisle_back_key", "number", [], []);
        if (taken) history.pushState(mark, "");
        else history.back();
    });
});

// With nothing before the page to go back to, it is still here a moment later: the back key
// then works as before.
EM_JS(void, ballisle_leave_page, (), {
    if (!window.history || !history.pushState) return;
    Module["ballIsleLeaving"] = true;
    history.back();
    setTimeout(function() {
        Module["ballIsleLeaving"] = false;
        if (!(history.state && history.state.ballIsle === "back key")) history.pushState({ballIsle: "back key"}, "");
    }, 1000);
});

extern "C" EMSCRIPTEN_KEEPALIVE int ballisle_back_key() { return platform::BackAction::Handle() ? 1 : 0; }

namespace platform {

void WebBackKey::Attach() { ballisle_attach_back_key(); }

void WebBackKey::LeavePage() { ballisle_leave_page(); }

}  // namespace platform
