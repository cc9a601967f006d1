// The libcurl client against servers on loopback: what a caller sees for an answer, an error
// status, no server, a server that never answers, answers over the size cap (announced and
// streamed), redirects (followed, looping, to file:), addresses that are not http(s), bundled
// files, and requests dropped before they end.
#include "platform/net/curl_http_client.h"

#include <gtest/gtest.h>
#include <link.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

#include "platform/core/asset_roots.h"
#include "platform/core/log.h"
#include "support/loopback_server.h"

namespace {

using engine::WebResult;
using Clock = std::chrono::steady_clock;

// Polls until the request is done or the limit has passed. The result is returned by reference, so
// callers keep the request in a variable for as long as they read it.
const WebResult& wait(const engine::WebRequest& r, std::chrono::seconds limit = std::chrono::seconds(20)) {
    // Measured on the steady clock, so a change of the system's time cannot shorten or stretch the
    // wait.
    const auto until = Clock::now() + limit;
    while (!r.isDone() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Not an ASSERT, because those can only be used in functions that return void. The failure is
    // recorded and the caller's own checks follow.
    EXPECT_TRUE(r.isDone());
    return r.result();
}

std::string text(const WebResult& r) { return std::string(r.body.begin(), r.body.end()); }

// Whether a libcurl of any build is among the process's loaded libraries.
bool libcurlLoaded() {
    // The walk stops at the first callback that returns nonzero and hands that value back, so a
    // result of 0 means no library matched.
    return dl_iterate_phdr(
               [](dl_phdr_info* info, std::size_t, void*) {
                   // The slash ties the match to the start of a file name, and the open end lets
                   // in any suffix: /usr/lib/libcurl.so.4 and libcurl-gnutls both count.
                   return std::string_view(info->dlpi_name).find("/libcurl") != std::string_view::npos ? 1 : 0;
               },
               nullptr) != 0;
}

TEST(CurlHttpClient, ReportsWhatCameBackAndRefusesWhatBreaksTheRules) {
    // The servers are declared before the client, so they are destroyed after it and still exist
    // while it ends its transfers.
    testing_support::LoopbackServer server;
    testing_support::SilentServer silent;
    server.answer("/ok", 200, "hello");
    server.answer("/missing", 404, "nope");
    server.answer("/big", 200, std::string(5000, 'x'));
    server.stream("/endless", 1024, 64u << 20, std::chrono::milliseconds(0));
    server.redirect("/hop", "/ok");
    // Points at itself, so only the client's own limit on redirects can end it. The last 302 is
    // then the status the caller sees.
    server.redirect("/loop", "/loop");
    server.redirect("/to-file", "file:///etc/hostname");
    server.redirect("/to-bundle", "bundled://feed.json");
    // Times short enough for a test; the game's are 10 s to connect and 30 s in all.
    engine::WebLimits ceiling;
    // The requests below do not set a total time of their own. This ceiling is what ends the one
    // to the silent server, after 1.5 s.
    ceiling.totalTimeoutMs = 1500;
    engine::CurlHttpClient client(ceiling);
    engine::WebLimits small;
    // Chosen between the answers: "hello" fits, while the 5000 bytes of /big do not.
    small.maxBodyBytes = 4096;
    // Answered and succeeded are separate: an answer that breaks a rule was still answered and
    // keeps its status, while one that never came has status 0.
    struct Case {
        const char* what;
        std::string url;
        bool answered;
        int status;
        bool succeeded;
        std::string body;
        std::string errorPart;
    };
    // A 404 keeps its body for the caller, but an answer over the cap loses even the part that had
    // arrived. A refused redirect shows the 302 of the hop, not a status from its target.
    const Case cases[] = {
        {"an answer", server.url("/ok"), true, 200, true, "hello", ""},
        {"an error status", server.url("/missing"), true, 404, false, "nope", "HTTP 404"},
        {"over the announced cap", server.url("/big"), true, 200, false, "", "larger than 4096 bytes"},
        {"over the cap while streaming", server.url("/endless"), true, 200, false, "", "larger than 4096 bytes"},
        {"no server", testing_support::closedLoopbackUrl(), false, 0, false, "", ""},
        {"a server that never answers", silent.url("/feed.json"), false, 0, false, "", "timed out"},
        {"a redirect", server.url("/hop"), true, 200, true, "hello", ""},
        {"a redirect loop", server.url("/loop"), true, 302, false, "", "redirects"},
        {"a redirect to file:", server.url("/to-file"), true, 302, false, "", "file"},
        {"a redirect to the bundle", server.url("/to-bundle"), true, 302, false, "", "Unsupported URL scheme"},
        {"not a web address", "file:///etc/hostname", false, 0, false, "", "only http and https"},
        {"not a web address either", "ftp://127.0.0.1/x", false, 0, false, "", "only http and https"},
        {"javascript:", "javascript:alert(1)", false, 0, false, "", "only http and https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto began = Clock::now();
        auto request = client.get(c.url, small);
        const WebResult& r = wait(*request);
        // Well under the 20 s that wait allows, so a request that ignores its time limit fails
        // here even if it ends at last.
        EXPECT_LT(Clock::now() - began, std::chrono::seconds(5));
        EXPECT_EQ(r.answered, c.answered);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.succeeded(), c.succeeded);
        EXPECT_EQ(text(r), c.body);
        EXPECT_LE(r.body.size(), small.maxBodyBytes);
        // An error text is present exactly when the request did not succeed, so callers may test
        // either one.
        EXPECT_EQ(r.error.empty(), c.succeeded);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
}

TEST(CurlHttpClient, ReadsOnlyFilesOfThePromotionFolderThroughBundledAddresses) {
    engine::CurlHttpClient client;
    auto feed = client.get("bundled://feed.json", engine::WebLimits::document());
    const WebResult& r = wait(*feed);
    EXPECT_TRUE(r.succeeded()) << r.error;
    EXPECT_NE(text(r).find("\"AdsInfo\""), std::string::npos);

    const auto onDisk = engine::findAsset("promo/feed.json");
    // Stops the test here if the file is not found, since the next line dereferences the path.
    ASSERT_TRUE(onDisk);
    const std::size_t size = static_cast<std::size_t>(std::filesystem::file_size(*onDisk));
    EXPECT_EQ(r.body.size(), size) << "the whole file";

    // The cap holds at its very edge: a file of exactly the cap is read whole, one byte less is refused.
    struct Cap {
        std::size_t maxBodyBytes;
        bool read;
    };
    // The last cap is far below the size, so both a near miss and a wide one are refused in the
    // same way.
    for (const Cap cap : {Cap{size, true}, Cap{size - 1, false}, Cap{10, false}}) {
        SCOPED_TRACE(cap.maxBodyBytes);
        engine::WebLimits limits;
        limits.maxBodyBytes = cap.maxBodyBytes;
        auto request = client.get("bundled://feed.json", limits);
        const WebResult& capped = wait(*request);
        EXPECT_EQ(capped.succeeded(), cap.read) << capped.error;
        // A refused file gives no bytes at all, not the first maxBodyBytes of it.
        EXPECT_EQ(capped.body.size(), cap.read ? size : 0u);
        if (!cap.read) {
            EXPECT_NE(capped.error.find(engine::concat("larger than ", cap.maxBodyBytes, " bytes")), std::string::npos)
                << capped.error;
        }
    }

    // Covers a parent folder, no name, a hidden file, an absolute path, a subfolder, a name that
    // does not exist, an encoded zero byte and a stray character. The missing file gets the same
    // message as the forbidden ones.
    for (const char* hostile : {"bundled://../scenes/Menu.json", "bundled://", "bundled://.hidden",
                                "bundled:///etc/hostname", "bundled://sub/feed.json", "bundled://missing.json",
                                "bundled://feed.json%00", "bundled://feed.json;ls"}) {
        SCOPED_TRACE(hostile);
        auto request = client.get(hostile);
        const WebResult& refused = wait(*request);
        EXPECT_FALSE(refused.succeeded());
        EXPECT_TRUE(refused.body.empty());
        EXPECT_NE(refused.error.find("promotion folder"), std::string::npos) << refused.error;
    }
}

// In a fresh process, as a start of the game is: bundled files are read without libcurl, which
// is opened for the first web address and then serves it.
TEST(CurlHttpClient, OpensLibcurlOnlyForTheFirstWebAddress) {
    // This style runs the test program again for the child. A plain fork would inherit the libcurl
    // that earlier tests in this process had already loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code adds up what went wrong: 1 the feed was not read, 2 libcurl was loaded too
    // early, 4 the web answer was wrong, 8 libcurl was not loaded even afterwards. A code of 6,
    // for example, means 2 and 4 together.
    EXPECT_EXIT(
        {
            testing_support::LoopbackServer server;
            server.answer("/ok", 200, "hello");
            engine::CurlHttpClient client;
            auto feed = client.get("bundled://feed.json", engine::WebLimits::document());
            const bool feedRead = wait(*feed).succeeded();
            const bool openedForTheFeed = libcurlLoaded();
            auto request = client.get(server.url("/ok"));
            const WebResult& answer = wait(*request);
            const bool answered = answer.succeeded() && text(answer) == "hello";
            std::exit((feedRead ? 0 : 1) | (openedForTheFeed ? 2 : 0) | (answered ? 0 : 4) | (libcurlLoaded() ? 0 : 8));
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(CurlHttpClient, ADroppedRequestIsTakenOffTheWireAndNothingDangles) {
    testing_support::LoopbackServer server;
    server.answer("/ok", 200, "hello");
    // Shared and atomic, because the server sets it from its side while this test polls it.
    auto gone = std::make_shared<std::atomic<bool>>(false);
    server.stream("/slow", 16, 1u << 20, std::chrono::milliseconds(20), gone);
    engine::CurlHttpClient client;
    // The returned request is not stored, so it is destroyed at the end of the statement, perhaps
    // before its transfer has begun.
    for (int i = 0; i < 20; ++i) client.get(server.url("/ok"));  // dropped at once

    auto slow = client.get(server.url("/slow"));
    // Gives the transfer time to get going, so that the drop below hits one in progress. The
    // stream is far too long to finish in this time.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(slow->isDone());
    slow.reset();
    const auto until = Clock::now() + std::chrono::seconds(5);
    while (!*gone && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(*gone) << "the server kept sending to a request nobody holds";

    // The client must still serve new requests after 21 dropped ones.
    auto kept = client.get(server.url("/ok"));
    EXPECT_TRUE(wait(*kept).succeeded());
}

TEST(CurlHttpClient, AClientThatGoesEndsWhatItStillRuns) {
    testing_support::SilentServer silent;
    // Declared outside the block so that it outlives the client.
    std::unique_ptr<engine::WebRequest> request;
    {
        engine::CurlHttpClient client;
        request = client.get(silent.url("/x"));
    }
    // There is no wait here: the client's destructor must have finished the request before it
    // returned.
    ASSERT_TRUE(request->isDone());
    EXPECT_NE(request->result().error.find("stopped"), std::string::npos) << request->result().error;
}

}  // namespace
