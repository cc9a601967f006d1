// The reachability check and the image download, run as routines against a server on
// loopback through the game's own web client.
#include <gtest/gtest.h>

#include "platform/core/locator.h"

#include <chrono>
#include <optional>
#include <thread>

#include "platform/core/log.h"
#include "platform/render/png_file.h"
#include "platform/services/deployment.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"
#include "support/test_world.h"
#include "util/tween_fx.h"
#include "util/utility.h"

namespace {

using Skyrig::Utility;

// Fixture whose members depend on their order: `installed` takes the address of `settings`, so it
// is declared after it and destroyed before it, and `host` is created out of `w`.
class UtilityWebTest : public ::testing::Test {
protected:
    testing_support::TestWorld w;
    testing_support::LoopbackServer server;
    engine::DeploymentSettings settings;
    engine::Installed<engine::DeploymentSettings> installed{&settings};
    // The tests use this component only as an owner for routines, through its Behaviour base.
    engine::Behaviour& host = w.engine().createObject("host").addComponent<Skyrig::TweenFX>();

    // Frames, with real time passing, until `done` or five seconds.
    bool runUntil(const std::function<bool()>& done) {
        // A steady clock keeps the limit at five seconds even if the system time is changed
        // meanwhile.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) {
            w.frame();
            // The pause lets real time pass between frames, since the answer comes over a socket
            // and not from the frame count.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition that came true in the very last frame still counts as
        // success.
        return done();
    }
    // Makes the picture by a round trip through a file, read back before `dir` goes out of scope.
    static std::string pngBytes() {
        testing_support::TempDir dir;
        engine::PixelImage p;
        p.width = 4;
        p.height = 2;
        // 4 x 2 pixels of 4 channels make 32 bytes, all 200, so alpha is 200 too.
        p.rgba.assign(4 * 2 * 4, 200);
        engine::writePng((dir / "p.png").string(), p);
        return testing_support::readBytes(dir / "p.png");
    }
};

TEST_F(UtilityWebTest, ReachableMeansAServerAnswered) {
    server.answer("/ok", 200, "fine");
    server.answer("/broken", 500, "oops");
    struct Case {
        const char* what;
        std::string url;
        bool reachable;
    };
    const Case cases[] = {
        {"an answer", server.url("/ok"), true},
        {"an error status still answers", server.url("/broken"), true},
        {"nothing listening", testing_support::closedLoopbackUrl(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.set("network.reachabilityUrl", c.url);
        // Empty until the callback runs, which tells "no answer yet" from an answer of false.
        std::optional<bool> answer;
        host.startRoutine(Utility::CheckInternetAvailability([&](bool ok) { answer = ok; }));
        ASSERT_TRUE(runUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.reachable);
    }
}

TEST_F(UtilityWebTest, TheDownloadedPictureReachesTheCallbackAndAFailureOnlyTheLog) {
    server.answer("/pic.png", 200, pngBytes(), "image/png");
    server.answer("/gone.png", 404, "not here");
    server.answer("/page", 200, "<html></html>", "text/html");
    Skyrig::Texture got;
    host.startRoutine(Utility::DownloadImageFromURL(server.url("/pic.png"), [&](Skyrig::Texture t) { got = t; }));
    ASSERT_TRUE(runUntil([&] { return got != nullptr; }));
    EXPECT_EQ(got->width, 4);
    EXPECT_EQ(got->height, 2);
    // The last column and row of the 4 x 2 picture.
    EXPECT_EQ(got->at(3, 1), engine::Color::fromBytes(200, 200, 200, 200));

    struct Case {
        std::string url;
        std::string logPart;
    };
    // The second case answers 200, so a good status alone must not lead to the callback.
    const Case cases[] = {
        {server.url("/gone.png"), "HTTP 404"},
        {server.url("/page"), "neither a PNG nor a JPEG picture"},
        {testing_support::closedLoopbackUrl(), "127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A new capture per case, so the count of one line below covers this download alone.
        engine::LogCapture log;
        int calls = 0;
        host.startRoutine(Utility::DownloadImageFromURL(c.url, [&](Skyrig::Texture) { ++calls; }));
        // A failure makes no callback to wait for, so the end of the routine is the signal.
        ASSERT_TRUE(runUntil([&] { return w.engine().runningRoutineCount() == 0; }));
        EXPECT_EQ(calls, 0);
        const auto lines = log.textsAt(engine::LogLevel::Log);
        // Fatal on a mismatch, because the next check indexes the first line.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logPart), std::string::npos) << lines[0];
    }
}

TEST_F(UtilityWebTest, AnAbandonedRoutineNeverCallsBack) {
    server.answer("/pic.png", 200, pngBytes(), "image/png");
    int calls = 0;
    host.startRoutine(Utility::DownloadImageFromURL(server.url("/pic.png"), [&](Skyrig::Texture) { ++calls; }));
    host.object().setActive(false);  // ends its routines, and the routine drops its request
    EXPECT_EQ(w.engine().runningRoutineCount(), 0u);
    // At least 100 ms of frames (50 x 2 ms), giving a late answer time to show itself.
    for (int i = 0; i < 50; ++i) {
        w.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
