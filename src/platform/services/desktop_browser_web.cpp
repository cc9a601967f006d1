// In the browser build the "desktop" is the page's own browser: the link opens in a new tab,
// which gets no handle back to the game's page. Under node there is no window: a log line.
#include <emscripten/emscripten.h>

#include "platform/core/log.h"
#include "platform/services/browser.h"

// 1 when the page opened the tab, 0 without a page.
EM_JS(int, skyrig_open_in_new_tab, (const char* url), {
    if (typeof window === 'undefined') return 0;
    window.open(UTF8ToString(url), '_blank', 'noopener');
    return 1;
});

namespace engine {

void DesktopBrowser::openLink(const std::string& url) {
    if (!skyrig_open_in_new_tab(url.c_str())) logWarning("no browser window to open " + url);
}

}  // namespace engine
