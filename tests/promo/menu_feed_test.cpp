// The game itself, headless with --realtime, pointed at a feed on loopback by the deployment
// setting: the menu's loader fetches that feed and every picture of it in order, and a feed
// server that fails leaves the game running to its last frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "promo_world.h"
#include "support/temp_dir.h"
#include "support/whole_game.h"

namespace {

// The last line of standard output of one run.
std::string run(const std::string& args) {
    testing_support::expectWholeGameLabel();
    const std::string command = std::string(SKYRIG_SKYRIG_EXE) + " " + args + " 2>/dev/null";
    std::string last;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return last;
    char buf[1024];
    while (std::fgets(buf, sizeof buf, p)) last = buf;
    ::pclose(p);
    return last;
}

class MenuFeedTest : public ::testing::Test, protected promo_testing::PromoWorld {
protected:
    testing_support::TempDir data;
    std::string menuRun(const std::string& feedUrl) {
        return run("--headless --realtime --scene Menu --frames 90 --data-dir " + data.path().string() +
                   " --set promo.feedUrl=" + feedUrl);
    }
};

TEST_F(MenuFeedTest, TheMenuLoadsTheDeployedFeed) {
    server.answer("/feed.json", 200, feedOf(2));
    servePictures(2);
    EXPECT_NE(menuRun(server.url("/feed.json")).find("ran scene=Menu frames=90"), std::string::npos);
    EXPECT_EQ(server.paths(), (std::vector<std::string>{"/feed.json", "/b1.png", "/g1.png", "/b2.png", "/g2.png"}));
}

TEST_F(MenuFeedTest, HostileFeedsLeaveTheGameRunning) {
    server.answer("/deep.json", 200, std::string(200000, '[') + std::string(200000, ']'));
    server.answer("/text.json", 200, "hello");
    server.redirect("/loop.json", "/loop.json");
    for (const char* path : {"/deep.json", "/text.json", "/loop.json", "/missing.json"}) {
        SCOPED_TRACE(path);
        EXPECT_NE(menuRun(server.url(path)).find("ran scene=Menu frames=90"), std::string::npos);
    }
}

}  // namespace
