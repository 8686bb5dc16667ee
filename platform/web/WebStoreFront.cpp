#include "platform/web/WebStoreFront.hpp"

#include <emscripten.h>

// Only http(s) addresses are opened: the address comes from the page, not from the game.
EM_JS(int, ballisle_open_store_page, (), {
    var url = String(Module["storePageUrl"] || "");
    var scheme = url.split(":")[0];
    if (scheme !== "https" && scheme !== "http") return 0;
    try {
        window.open(url, '_blank', 'noopener');
        return 1;
    } catch (e) {
        return 0;
    }
});

namespace platform {

void WebStoreFront::OpenStorePage() {
    if (!ballisle_open_store_page()) emscripten_log(EM_LOG_CONSOLE, "store page: this page names no store address");
}

}  // namespace platform
