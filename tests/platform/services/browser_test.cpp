// Links that may leave the game, and that nothing else reaches the backend.
#include "platform/services/browser.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/locator.h"

#include "platform/core/log.h"

namespace {

// Runs a table of addresses through Browser::open while a recording backend stands in for the
// browser, and wants isWebLink, the links recorded and the warnings logged to agree. The second
// test opens a link with no backend installed and looks for it in the log.
TEST(BrowserTest, OnlyWebLinksAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // Something must follow the scheme, which may be in capitals. Raw $(reboot) is refused, while
    // its percent-encoded form %24%28reboot%29 is opened.
    const Case cases[] = {
        {"https://skyrig.example.com/store", true},
        {"HTTP://skyrig.example.com/", true},
        {"http://", false},
        {"https://", false},
        {"", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"https://a.example.com/x y", false},
        {"https://a.example.com/\n--help", false},
        {"ftp://a.example.com/", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://a.example.com/$(reboot)", false},
        {"https://a.example.com/`id`", false},
        {"https://a.example.com/;rm -rf ~", false},
        {"https://a.example.com/x|sh", false},
        {"https://a.example.com/\"--new-window", false},
        {"https://a.example.com/caf\xc3\xa9", false},
        {"https://a.example.com/?id=skyrig&hl=en", true},
        {"https://a.example.com/%24%28reboot%29", true},
    };
    engine::RecordingBrowser browser;
    const engine::Installed<engine::BrowserBackend> installed{&browser};
    engine::LogCapture log;
    for (const Case& c : cases) {
        // Emptied for each row, so the size is that row's 0 or 1 and not a running total.
        browser.links.clear();
        engine::Browser::open(c.url);
        EXPECT_EQ(browser.links.size(), c.opened ? 1u : 0u) << c.url;
        EXPECT_EQ(engine::Browser::isWebLink(c.url), c.opened) << c.url;
    }
    // The log spans the loop: 16 of the 20 rows are refused, so 16 warnings are due in total.
    const auto refused = std::count_if(std::begin(cases), std::end(cases), [](const Case& c) { return !c.opened; });
    EXPECT_EQ(log.textsAt(engine::LogLevel::Warning).size(), static_cast<std::size_t>(refused));
}

TEST(BrowserTest, WithoutABackendALinkIsALogLine) {
    engine::LogCapture log;
    engine::Browser::open("https://skyrig.example.com/store");
    EXPECT_TRUE(log.contains("open link https://skyrig.example.com/store"));
}

}  // namespace
