// Links that may leave the game, and that nothing else reaches the backend.
#include "platform/services/browser.h"

#include <gtest/gtest.h>

#include "platform/core/locator.h"

#include "platform/core/log.h"

namespace {

TEST(BrowserTest, OnlyWebLinksAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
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
    };
    engine::RecordingBrowser browser;
    const engine::Installed<engine::BrowserBackend> installed{&browser};
    engine::LogCapture log;
    for (const Case& c : cases) {
        browser.links.clear();
        engine::Browser::open(c.url);
        EXPECT_EQ(browser.links.size(), c.opened ? 1u : 0u) << c.url;
        EXPECT_EQ(engine::Browser::isWebLink(c.url), c.opened) << c.url;
    }
    EXPECT_EQ(log.textsAt(engine::LogLevel::Warning).size(), 9u);
}

TEST(BrowserTest, WithoutABackendALinkIsALogLine) {
    engine::LogCapture log;
    engine::Browser::open("https://skyrig.example.com/store");
    EXPECT_TRUE(log.contains("open link https://skyrig.example.com/store"));
}

}  // namespace
