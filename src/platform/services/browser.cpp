#include "platform/services/browser.h"

#include "platform/core/locator.h"

#include <cctype>

#include "platform/core/log.h"

namespace engine {

namespace {
LogBrowser g_logBrowser;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

void LogBrowser::openLink(const std::string& url) { log("open link " + url); }

bool Browser::isWebLink(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (url.size() == rest) return false;
    // No shell ever sees a link, but the desktop's opener hands it on to whatever handles it,
    // so a link must also read as one word to a shell: no space, control or non-ASCII byte,
    // quote, backslash, or one of ` $ ; | < > { } ^ (links that need them percent-encode them).
    // '&' stays allowed: query strings need it.
    for (char c : url) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7f) return false;
        if (std::string_view("\"'`\\$;|<>{}^").find(c) != std::string_view::npos) return false;
    }
    return true;
}

void Browser::open(const std::string& url) {
    if (!isWebLink(url)) {
        logWarning("not a web link, not opened: \"" + url + "\"");
        return;
    }
    BrowserBackend* installed = Locator<BrowserBackend>::current();
    (installed ? *installed : g_logBrowser).openLink(url);
}

}  // namespace engine
