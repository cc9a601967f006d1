// What a client sends the board server, checked before anything reads it: player ids and
// secrets, display names (the SQL and control characters a hostile client sends among them),
// the board asked for, a result line's score, and the limits a key is held to.
#include <gtest/gtest.h>

#include <string>

#include "server/board_requests.h"
#include "server/rate_limits.h"
#include "server/secret_hash.h"

namespace {

using namespace skyrig_server;

// A well-formed id here is 32 characters and a secret 64. The refused id of 32 'g's further down
// shows that the right length alone is not enough.
const std::string kId(32, 'a');
const std::string kSecret(64, '7');

TEST(BoardRequests, NamesAreCheckedForLengthAndCharacters) {
    struct Case {
        std::string name;
        bool ok;
    };
    // Lengths 2 and 20 are taken, and 1 and 21 fall just outside. "a\x01" "b" is two literals
    // because a hex escape runs on through hex digits, so "\x01b" would be the single byte 0x1b.
    // The nul case passes its length, 8, because a string built from the bare literal would stop
    // at the nul and leave "nul", an acceptable name.
    const Case cases[] = {
        {"Ace", true},
        {"Jo", true},
        {"sky_rig-2.0 pilot", true},
        {std::string(20, 'x'), true},
        {"J", false},
        {std::string(21, 'x'), false},
        {"", false},
        {"Bob'); DROP TABLE players;--", false},
        {"a\x01" "b", false},
        {"new\nline", false},
        {"tab\tname", false},
        {" lead", false},
        {"trail ", false},
        {"two  spaces", false},
        {"caf\xc3\xa9", false},
        {std::string("nul\0byte", 8), false},
    };
    // nameProblem answers with the reason for refusal, so an empty string means the name is taken.
    for (const Case& c : cases) EXPECT_EQ(nameProblem(c.name).empty(), c.ok) << '"' << c.name << '"';
}

TEST(BoardRequests, APlayerRequestNeedsEveryFieldRight) {
    struct Case {
        std::string body;
        std::string errorHas;  // "" when the request is taken
    };
    // The two members come without braces, so each case can add a name, leave it out or cut the
    // object short.
    const std::string ok = R"("id":")" + kId + R"(","secret":")" + kSecret + R"(")";
    const Case cases[] = {
        {"{" + ok + R"(,"name":"Ace"})", ""},
        {"not json", "JSON object"},
        {"[1,2]", "JSON object"},
        {"{" + ok + "}", "\"name\""},
        {"{" + ok + R"(,"name":7})", "\"name\""},
        {R"({"id":"ABC","secret":")" + kSecret + R"(","name":"Ace"})", "player id"},
        {R"({"id":")" + std::string(32, 'g') + R"(","secret":")" + kSecret + R"(","name":"Ace"})", "player id"},
        {R"({"id":")" + kId + R"(","secret":"short","name":"Ace"})", "secret"},
        {"{" + ok + R"(,"name":"x'--"})", "name"},
        {"{" + ok + R"(,"name":")" + std::string(5000, 'a') + R"("})", "over"},
        {"{" + ok + R"(,"name":"Ac)", "JSON object"},  // cut short
    };
    // The message is searched only for refused bodies. The substr keeps the 5000-character body
    // from flooding a failure report.
    for (const Case& c : cases) {
        std::string error;
        auto r = parsePlayerRequest(c.body, error);
        EXPECT_EQ(r.has_value(), c.errorHas.empty()) << c.body.substr(0, 80);
        if (!c.errorHas.empty()) {
            EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        }
    }
    // The table only shows that a request was taken; here each field is compared with what was
    // sent.
    std::string error;
    auto r = parsePlayerRequest("{" + ok + R"(,"name":"Ace"})", error);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->id, kId);
    EXPECT_EQ(r->secret, kSecret);
    EXPECT_EQ(r->name, "Ace");
}

TEST(BoardRequests, BoardQueries) {
    struct Case {
        std::string board, top, player;
        bool ok;
        int wantTop;
    };
    // An empty top means 10, and the range is 1 to 100, so 0 and 101 are the nearest refusals.
    // "10abc" must not pass as 10, and 2027-13-05 has the shape of a date but no such month.
    // wantTop is not read in refused rows.
    const Case cases[] = {
        {"all", "", "", true, 10},
        {"all", "100", kId, true, 100},
        {"daily/2027-01-05", "3", "", true, 3},
        {"daily/2027-13-05", "", "", false, 0},
        {"daily/2027-01-5", "", "", false, 0},
        {"daily/../../etc", "", "", false, 0},
        {"weekly", "", "", false, 0},
        {"all", "0", "", false, 0},
        {"all", "101", "", false, 0},
        {"all", "10abc", "", false, 0},
        {"all", "-1", "", false, 0},
        {"all", "", "1 OR 1=1", false, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        auto q = parseBoardQuery(c.board, c.top, c.player, error);
        EXPECT_EQ(q.has_value(), c.ok) << c.board << " top=" << c.top << " player=" << c.player;
        if (q) {
            EXPECT_EQ(q->top, c.wantTop);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(BoardRequests, ScoresAndDailyBoardsFromTheRunsOwnWords) {
    EXPECT_EQ(scoreOfResultLine("result seed=1 rings=140 bonus=24 score=260 coins=2600 end=crash"), 260);
    // A score of 0 is a result like any other and must stay distinct from the empty answer given
    // for the bad lines below.
    EXPECT_EQ(scoreOfResultLine("result seed=1 score=0"), 0);
    for (const char* bad : {"result seed=1 rings=3", "score=5", "result seed=1 score=-3 x",
                            "result seed=1 score=12x end=crash", "result seed=1 score= end"})
        EXPECT_FALSE(scoreOfResultLine(bad)) << bad;
    // The space of the course becomes the slash of the board's name; a course that is not exactly
    // a day gives an empty string.
    EXPECT_EQ(dailyBoardOfCourse("daily 2027-01-05"), "daily/2027-01-05");
    EXPECT_EQ(dailyBoardOfCourse(""), "");
    EXPECT_EQ(dailyBoardOfCourse("daily 2027-01-05x"), "");
    EXPECT_EQ(dailyBoardOfCourse("daily tomorrow"), "");
}

TEST(BoardRequests, SecretsAreKeptAsTheirSha256) {
    // This is the widely known digest of "abc", in lower-case hex.
    EXPECT_EQ(sha256Hex(std::string_view("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(sameDigest("abcd", "abcd"));
    EXPECT_FALSE(sameDigest("abcd", "abce"));
    EXPECT_FALSE(sameDigest("abcd", "abc"));
}

TEST(RateLimits, AKeyIsHeldToItsCountInAWindowAndStartsAgainAfter) {
    RateLimit limit(2, std::chrono::seconds(60));
    // The test hands in the times itself, so a 60-second window passes without any waiting.
    const auto t0 = RateLimit::Clock::time_point{} + std::chrono::hours(1);
    EXPECT_TRUE(limit.take("a", t0));
    EXPECT_TRUE(limit.take("a", t0 + std::chrono::seconds(1)));
    EXPECT_FALSE(limit.take("a", t0 + std::chrono::seconds(2)));
    EXPECT_TRUE(limit.take("b", t0 + std::chrono::seconds(2)));  // another key has its own count
    // 61 seconds after the first take the window is over, and the refusal in between does not hold
    // the key back.
    EXPECT_TRUE(limit.take("a", t0 + std::chrono::seconds(61)));
}

}  // namespace
