// The browser client's transfers as the page reports on them: what the caller sees for each run
// of reports (an answer and its body, an error status, the cap announced or crossed while the
// body arrives, no connection, a timeout before and after the answer), and what the page is told
// to do (go on or stop) when a request is dropped or over its cap. Also the rules both clients
// share (request_rules.h).
#include "platform/net/fetch_transfers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/net/request_rules.h"

namespace {

using engine::FetchTransfers;
using engine::WebLimits;
using engine::WebResult;
using Failure = FetchTransfers::Failure;

// Never contacted. The tests play the page's part, and the address only shows up in error texts.
constexpr const char* kUrl = "https://games.example/feed.json";

// Three different numbers, so an error text shows which limit was applied: 250 for connecting, 900
// for the whole transfer, 8 for the body.
WebLimits smallLimits() {
    WebLimits l;
    l.connectTimeoutMs = 250;
    l.totalTimeoutMs = 900;
    l.maxBodyBytes = 8;
    return l;
}

// Copies `bytes` as the page does: into the room it is given, or it stops.
bool deliver(FetchTransfers& transfers, int id, const std::string& bytes) {
    // Asking for room is also where the cap is enforced: null means the page must stop and nothing
    // may be written.
    std::uint8_t* at = transfers.reserve(id, bytes.size());
    if (!at) return false;
    std::memcpy(at, bytes.data(), bytes.size());
    return true;
}

struct ReportCase {
    const char* name;
    // Lets the test framework print a case by its name. Without it a failure would show the bytes
    // of the struct.
    friend void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }
    // The page's reports; false once the page was told to stop.
    std::function<bool(FetchTransfers&, int id)> reports;
    // What the reports function must return, which is kept apart from the outcome: a lost
    // connection is an error, yet the page was never told to stop.
    bool pageGoesOn;
    bool answered;
    int status;
    std::string error;  // the part after the address; empty: none
    std::string body;
};

class FetchReportsTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(FetchReportsTest, TheCallerSeesWhatTheCurlClientWouldShow) {
    const ReportCase& c = GetParam();
    FetchTransfers transfers;
    // One transfer seen from two ends: the request is the caller's side, and the transfers object
    // fills it in from the page's reports.
    auto shared = std::make_shared<engine::WebTransfer>(kUrl);
    // Must stay alive through the reports, since destroying it counts as dropping the request.
    engine::WebRequest request(shared);
    const int id = transfers.begin(shared, smallLimits());

    // The reports run right here on this thread, so the result can be checked on the next line
    // without waiting.
    EXPECT_EQ(c.reports(transfers, id), c.pageGoesOn);
    ASSERT_TRUE(request.isDone());
    // A finished transfer is no longer counted, whether it ended well, failed or was stopped.
    EXPECT_EQ(transfers.running(), 0u);
    const WebResult& r = request.result();
    EXPECT_EQ(r.answered, c.answered);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.error, c.error.empty() ? "" : std::string(kUrl) + ": " + c.error);
    EXPECT_EQ(std::string(r.body.begin(), r.body.end()), c.body);
    EXPECT_EQ(r.succeeded(), c.error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Reports, FetchReportsTest,
    ::testing::Values(
        ReportCase{"BodyInPieces",
                   [](FetchTransfers& page, int id) {
                       // The chain stops at the first refusal, as a page would. The announced
                       // length of 5 matches "hel" and "lo" together.
                       bool on = page.answered(id, 200, 5) && deliver(page, id, "hel") && deliver(page, id, "lo");
                       page.completed(id);
                       return on;
                   },
                   true, true, 200, "", "hello"},
        ReportCase{"BodyOfExactlyTheCap",
                   [](FetchTransfers& page, int id) {
                       // A length of -1 means none was announced, so only the count of arriving
                       // bytes can enforce the cap. Exactly 8 bytes still fit.
                       bool on = page.answered(id, 200, -1) && deliver(page, id, "12345678");
                       page.completed(id);
                       return on;
                   },
                   true, true, 200, "", "12345678"},
        ReportCase{"ErrorStatusKeepsItsBody",
                   [](FetchTransfers& page, int id) {
                       bool on = page.answered(id, 404, 4) && deliver(page, id, "nope");
                       page.completed(id);
                       return on;
                   },
                   true, true, 404, "HTTP 404", "nope"},
        ReportCase{"AnnouncedLengthOverTheCap",
                   [](FetchTransfers& page, int id) { return page.answered(id, 200, 9); }, false, true, 200,
                   "the answer is larger than 8 bytes", ""},
        ReportCase{"StreamedBodyCrossesTheCap",
                   [](FetchTransfers& page, int id) {
                       // 5 bytes fit, but 5 + 4 = 9 exceeds 8, so the second piece is refused and
                       // the first is discarded too. No completed report follows: the refusal
                       // itself ends the transfer.
                       return page.answered(id, 200, -1) && deliver(page, id, "12345") && deliver(page, id, "6789");
                   },
                   false, true, 200, "the answer is larger than 8 bytes", ""},
        ReportCase{"NoConnection",
                   [](FetchTransfers& page, int id) {
                       page.failed(id, Failure::Network);
                       return true;
                   },
                   true, false, 0,
                   "the browser could not fetch it (no connection, refused, or not allowed from this page)", ""},
        ReportCase{"TimeoutBeforeTheAnswerIsTheConnectOne",
                   [](FetchTransfers& page, int id) {
                       // No answer was reported before this, so the time that ran out is the
                       // connect limit of 250 ms.
                       page.failed(id, Failure::Timeout);
                       return true;
                   },
                   true, false, 0, "no answer within 250 ms", ""},
        ReportCase{"TimeoutWhileTheBodyArrivesIsTheTotalOne",
                   [](FetchTransfers& page, int id) {
                       // The same failure after an answer names the total limit instead. The
                       // status stays, but the partial "par" is not handed over.
                       bool on = page.answered(id, 200, -1) && deliver(page, id, "par");
                       page.failed(id, Failure::Timeout);
                       return on;
                   },
                   true, true, 200, "no answer within 900 ms", ""},
        ReportCase{"LateReportsAfterTheEndChangeNothing",
                   [](FetchTransfers& page, int id) {
                       page.answered(id, 200, 2);
                       deliver(page, id, "ok");
                       page.completed(id);
                       page.failed(id, Failure::Network);
                       // True only if both late reports are refused. The expected 200 and "ok"
                       // then show that neither the failure nor the 500 overwrote the result.
                       return !page.answered(id, 500, -1) && page.reserve(id, 1) == nullptr;
                   },
                   true, true, 200, "", "ok"}));

TEST(FetchTransfers, ADroppedRequestTellsThePageToStopAndEndsWithoutAResult) {
    FetchTransfers transfers;
    auto beforeAnswer = std::make_shared<engine::WebTransfer>(kUrl);
    auto whileBody = std::make_shared<engine::WebTransfer>(kUrl);
    const int first = transfers.begin(beforeAnswer, smallLimits());
    const int second = transfers.begin(whileBody, smallLimits());
    // Two transfers run at once, so the reports need separate ids to reach the right one.
    EXPECT_NE(first, second);
    {
        // Made only to be destroyed at the closing brace, which is how a caller drops a request.
        engine::WebRequest dropped(beforeAnswer);
    }
    // The page learns of the drop from the reply to its next report. The other transfer, still
    // wanted, goes on.
    EXPECT_FALSE(transfers.answered(first, 200, -1));
    EXPECT_TRUE(transfers.answered(second, 200, -1));
    {
        engine::WebRequest dropped(whileBody);
    }
    // A drop in the middle of a body is noticed when the page asks for room, even though 4 bytes
    // would fit the cap.
    EXPECT_EQ(transfers.reserve(second, 4), nullptr);
    EXPECT_EQ(transfers.running(), 0u);
    for (const auto& t : {beforeAnswer, whileBody}) {
        ASSERT_TRUE(t->isDone());
        // This holds for the second transfer too, although its 200 was accepted earlier. A dropped
        // request gets neither a status nor an error.
        EXPECT_FALSE(t->result().answered);
        EXPECT_TRUE(t->result().error.empty());
    }
}

TEST(FetchTransfers, StoppingEndsEveryRunningTransferWithTheReason) {
    auto shared = std::make_shared<engine::WebTransfer>(kUrl);
    {
        // The inner block destroys the transfers while one is still running, and the destructor is
        // what gives it its ending.
        FetchTransfers transfers;
        transfers.begin(shared, smallLimits());
        // The 1 is meant as the id that begin has just handed out, the first of a new object. The
        // transfer is thus stopped after its answer, not before it.
        transfers.answered(1, 200, -1);
    }
    ASSERT_TRUE(shared->isDone());
    EXPECT_EQ(shared->result().error, std::string(kUrl) + ": the web client stopped");
    EXPECT_FALSE(shared->result().succeeded());
}

TEST(RequestRules, OnlyHttpAndHttpsGoOut) {
    for (const char* url : {"http://a.example/", "https://a.example/x?y=1"}) EXPECT_TRUE(engine::isWebAddress(url)) << url;
    // The match is strict: a single slash after the colon or a space in front is enough to refuse
    // an address.
    for (const char* url : {"", "http:/a", "file:///etc/hostname", "ftp://a.example/", "bundled://feed.json", " https://a"})
        EXPECT_FALSE(engine::isWebAddress(url)) << url;
    // Only builds the result for an address that was turned away. It has the form of any other
    // failure, with the address first and then the reason.
    const WebResult refused = engine::refusedAddress("file:///etc/hostname");
    EXPECT_FALSE(refused.answered);
    EXPECT_EQ(refused.error, "file:///etc/hostname: only http and https addresses are fetched");
}

TEST(RequestRules, EachLimitIsLoweredToTheCeilingOnItsOwn) {
    const WebLimits ceiling = smallLimits();
    const WebLimits asked = WebLimits::document();  // 10 s, 30 s, 1 MiB: all above the ceiling
    // Each value is the smaller of the two: min(10000, 250) = 250 ms to connect, min(30000, 900) =
    // 900 ms in all, and 8 bytes instead of 1 MiB.
    const WebLimits capped = engine::cappedBy(asked, ceiling);
    EXPECT_EQ(capped.connectTimeoutMs, 250);
    EXPECT_EQ(capped.totalTimeoutMs, 900);
    EXPECT_EQ(capped.maxBodyBytes, 8u);
    WebLimits under = smallLimits();
    under.connectTimeoutMs = 100;
    under.maxBodyBytes = 4;
    // The other direction: limits already below the ceiling stay as they were asked for and are
    // not raised to it.
    const WebLimits kept = engine::cappedBy(under, WebLimits{});
    EXPECT_EQ(kept.connectTimeoutMs, 100);
    EXPECT_EQ(kept.totalTimeoutMs, 900);
    EXPECT_EQ(kept.maxBodyBytes, 4u);
}

}  // namespace
