// The libcurl client against a server on loopback: what a caller sees for an answer, an
// error status, no server, an answer over the size cap, an address that is not http(s), and a
// request dropped before it ends.
#include "platform/net/curl_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/loopback_server.h"

namespace {

using engine::WebResult;

const WebResult& wait(const engine::WebRequest& r) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!r.isDone() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(r.isDone());
    return r.result();
}

TEST(CurlHttpClient, ReportsWhatCameBack) {
    testing_support::LoopbackServer server;
    server.answer("/ok", 200, "hello");
    server.answer("/missing", 404, "nope");
    server.answer("/big", 200, std::string(5000, 'x'));
    engine::CurlHttpClient client;
    engine::WebLimits small;
    small.maxBodyBytes = 4096;
    struct Case {
        const char* what;
        std::string url;
        bool answered;
        int status;
        bool succeeded;
        std::string body;
        std::string errorPart;
    };
    const Case cases[] = {
        {"an answer", server.url("/ok"), true, 200, true, "hello", ""},
        {"an error status", server.url("/missing"), true, 404, false, "nope", "HTTP 404"},
        {"over the size cap", server.url("/big"), true, 200, false, "", "larger than 4096 bytes"},
        {"no server", testing_support::closedLoopbackUrl(), false, 0, false, "", ""},
        {"not a web address", "file:///etc/hostname", false, 0, false, "", "only http and https"},
        {"not a web address either", "ftp://127.0.0.1/x", false, 0, false, "", "only http and https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto request = client.get(c.url, small);
        const WebResult& r = wait(*request);
        EXPECT_EQ(r.answered, c.answered);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.succeeded(), c.succeeded);
        EXPECT_EQ(std::string(r.body.begin(), r.body.end()), c.body);
        EXPECT_EQ(r.error.empty(), c.succeeded);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
}

TEST(CurlHttpClient, ADroppedRequestIsCancelledAndNothingDangles) {
    testing_support::LoopbackServer server;
    server.answer("/ok", 200, "hello");
    engine::CurlHttpClient client;
    for (int i = 0; i < 20; ++i) client.get(server.url("/ok"));  // dropped at once
    auto kept = client.get(server.url("/ok"));
    EXPECT_TRUE(wait(*kept).succeeded());
}

}  // namespace
