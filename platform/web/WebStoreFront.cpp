#include "platform/web/WebStoreFront.hpp"

#include <emscripten.h>

// Only http(s) addresses are opened, without a handle back to this page.
EM_JS(int, ballisle_open_store_page, (const char* address), {
    var url = UTF8ToString(address);
    var scheme = url.split(":")[0].toLowerCase();
    if (scheme !== "https" && scheme !== "http") return 0;
    try {
        window.open(url, '_blank', 'noopener');
        return 1;
    } catch (e) {
        return 0;
    }
});

namespace platform {

void WebStoreFront::OpenStorePage(const std::string& address) {
    if (!ballisle_open_store_page(address.c_str()))
        emscripten_log(EM_LOG_CONSOLE, "store page: '%s' is not an address the page opens", address.c_str());
}

}  // namespace platform
