#pragma once
// Opening a link in the system browser (Service Locator with a default). Only http and https
// links are passed on; anything else (a file path, another scheme, an empty setting) is a
// warning line and opens nothing. The application installs the desktop opener
// (Installed<BrowserBackend>) when the game runs in a window; headless runs and tests keep the default, which only writes a log line.
// Frame-loop thread only.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BrowserBackend {
public:
    virtual ~BrowserBackend() = default;
    // Called with http(s) links only.
    virtual void openLink(const std::string& url) = 0;
};

// The default: the log line "open link URL".
class LogBrowser : public BrowserBackend {
public:
    void openLink(const std::string& url) override;
};

// The desktop's opener (xdg-open), started as a child process with the link as its one
// argument: no shell sees the link. The game does not wait for it.
class DesktopBrowser : public BrowserBackend {
public:
    void openLink(const std::string& url) override;
};

// For tests: the links it was asked to open.
class RecordingBrowser : public BrowserBackend {
public:
    void openLink(const std::string& url) override { links.push_back(url); }
    std::vector<std::string> links;
};

class Browser {
public:
    // Whether a link may leave the game: http:// or https:// (any case) with something after it.
    static bool isWebLink(std::string_view url);
    // Opens a web link through the installed backend; other links are refused with a warning.
    static void open(const std::string& url);
};

}  // namespace engine
