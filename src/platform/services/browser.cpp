#include "platform/services/browser.h"

#include "platform/core/locator.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Opened while the tap that asked for it still counts as the player's gesture, so the browser lets
// the tab open.
EM_JS(void, skyrig_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
#endif

extern char** environ;

namespace engine {

namespace {
LogBrowser g_default;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

void LogBrowser::openLink(const std::string& url) { log("open link " + url); }

void DesktopBrowser::openLink(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // No desktop and no child processes in the browser: the page's own tab opener.
    PageBrowser().openLink(url);
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener's chatter stays out of the game's output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    std::string link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        logWarning("cannot start xdg-open to open " + url);
        return;
    }
    // Reaped on the side, so the game neither waits for the browser nor leaves a zombie.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
#endif
}

void PageBrowser::openLink(const std::string& url) {
#ifdef __EMSCRIPTEN__
    log("open link in a new tab " + url);
    skyrig_open_tab(url.c_str());
#else
    g_default.openLink(url);
#endif
}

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
    (installed ? *installed : g_default).openLink(url);
}

}  // namespace engine
