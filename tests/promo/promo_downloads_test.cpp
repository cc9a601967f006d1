// The two download routines against a server on loopback: the feed's success, its HTTP and
// network failures, bodies that are not JSON or do not map (no callback, one error line, the
// routine ends), a body cut in the log; pictures cut from the lower-left corner, and every kind
// of failed or hostile picture ending in one ordinary log line and no callback.
#include "promo/promo_downloads.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <optional>
#include <vector>

#include "platform/net/curl_http_client.h"
#include "platform/render/sprite_store.h"
#include "promo/promo_feed.h"
#include "promo_world.h"
#include "support/jpeg_bytes.h"
#include "util/tween_fx.h"

namespace {

using Skyrig::AdInfoRoot;
using Skyrig::PromoSprite;
using Skyrig::Utils;

// Runs each download as a routine on a host component while the test pumps the engine, then judges
// it by what the callback received and which log lines appeared. Both fetch helpers wrap the
// routine so that its end sets a flag, run until then, and return an outcome that keeps its
// defaults if no callback came. Answers are registered with the server before the fetch, and loops
// that count log lines clear the log each time. Feed failures are looked for at the Error level,
// picture failures at the Log level.
class UtilsTest : public ::testing::Test, protected promo_testing::PromoWorld {
protected:
    engine::Behaviour& host = w.engine().createObject("host").addComponent<Skyrig::TweenFX>();

    // The routine run inside another that notes when it is over.
    static engine::Routine marking(engine::Routine inner, std::shared_ptr<bool> over) {
        // The flag is set only after the inner routine has run to its end, whether or not it
        // called back, so it also marks the end of failures that have no callback.
        co_await inner;
        *over = true;
    }

    // Zero calls and one call with false are different results: a feed that arrives but cannot be
    // parsed or mapped gives the first, a failed transfer the second.
    struct FeedOutcome {
        int calls = 0;
        bool success = false;
        std::optional<AdInfoRoot> result;
    };
    // Starts DownLoadJson on the host and runs until the routine is over (or 10 s).
    FeedOutcome fetchFeed(const std::string& url) {
        FeedOutcome out;
        auto over = std::make_shared<bool>(false);
        host.startRoutine(marking(Utils::DownLoadJson<AdInfoRoot>(url, [&](std::optional<AdInfoRoot> r, bool ok) {
            ++out.calls;
            out.success = ok;
            out.result = std::move(r);
        }), over));
        EXPECT_TRUE(runUntil([&] { return *over; }));
        return out;
    }
    struct PictureOutcome {
        int calls = 0;
        PromoSprite sprite;
    };
    PictureOutcome fetchPicture(const std::string& url, int w, int h) {
        PictureOutcome out;
        auto over = std::make_shared<bool>(false);
        host.startRoutine(marking(Utils::GetTextureRequest(url, w, h, [&](PromoSprite s) {
            ++out.calls;
            // Moved, so the outcome becomes the sprite's owner and the picture stays in the store
            // as long as the outcome lives.
            out.sprite = std::move(s);
        }), over));
        EXPECT_TRUE(runUntil([&] { return *over; }));
        return out;
    }
};

TEST_F(UtilsTest, AFeedIsLoggedOnceAndMapped) {
    const std::string feed = feedOf(2);
    server.answer("/feed.json", 200, feed, "application/json");
    const FeedOutcome out = fetchFeed(server.url("/feed.json"));
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.success);
    ASSERT_TRUE(out.result);
    ASSERT_EQ(out.result->AdsInfo.size(), 2u);
    EXPECT_EQ(out.result->AdsInfo[1].GameName, "Game 2");
    EXPECT_EQ(log.count(feed), 1u);
    EXPECT_TRUE(log.textsAt(engine::LogLevel::Error).empty());
}

TEST_F(UtilsTest, FeedFailuresEndInTheirLogLines) {
    server.answer("/missing.json", 404, "no such feed");
    server.answer("/text.json", 200, "<html>not json</html>");
    server.answer("/types.json", 200, R"({"AdsInfo": [{"BubbleWidth": "wide"}]})");
    // 5000 arrays inside one another are valid JSON, so it is the parser's depth limit of 64 that
    // refuses them.
    server.answer("/deep.json", 200, std::string(5000, '[') + std::string(5000, ']'));
    // 1048577 bytes, one more than the cap. The transfer itself fails, before any parsing, which
    // is why this case expects a callback.
    server.answer("/huge.json", 200, std::string((1u << 20) + 1, ' '));
    server.redirect("/loop.json", "/loop.json");
    server.redirect("/file.json", "file:///etc/passwd");
    struct Case {
        const char* what;
        std::string url;
        int calls;           // the callback: once with false, or never
        std::string errorPart;
    };
    // The calls column follows the stage that fails. A bad status, a failed connection, a body
    // over the cap or a refused address ends the transfer and calls back once with false; a body
    // that arrived whole but does not parse or map leaves the log line alone.
    const Case cases[] = {
        {"404", server.url("/missing.json"), 1, "HTTP 404"},
        {"no server", testing_support::closedLoopbackUrl(), 1, "127.0.0.1"},
        {"not JSON", server.url("/text.json"), 0, "not a JSON document"},
        {"wrong value types", server.url("/types.json"), 0, "\"BubbleWidth\" is a string"},
        {"deep nesting", server.url("/deep.json"), 0, "deeper than 64"},
        {"over the 1 MiB cap", server.url("/huge.json"), 1, "larger than 1048576 bytes"},
        {"a redirect loop", server.url("/loop.json"), 1, "redirects"},
        {"a redirect to file:", server.url("/file.json"), 1, "file"},
        {"an address of the disk", "file:///etc/passwd", 1, "only http and https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        const FeedOutcome out = fetchFeed(c.url);
        EXPECT_EQ(out.calls, c.calls);
        EXPECT_FALSE(out.success);
        EXPECT_FALSE(out.result);
        const auto errors = log.textsAt(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.errorPart), std::string::npos) << errors[0];
    }
}

TEST_F(UtilsTest, AFeedServerThatNeverAnswersEndsInTheTimeOut) {
    testing_support::SilentServer silent;
    engine::WebLimits ceiling;
    // With the game's 30 s the helper's wait of 10 s would run out first; 800 ms lets the client's
    // own time-out end the routine.
    ceiling.totalTimeoutMs = 800;  // the game's is 30 s
    engine::CurlHttpClient client(ceiling);
    // Declared after the client, so it is destroyed first, while the client it points to still
    // exists.
    engine::Installed<engine::HttpClient> installed{&client};
    const FeedOutcome out = fetchFeed(silent.url("/feed.json"));
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.success);
    EXPECT_TRUE(log.containsSubstring("timed out"));
}

TEST_F(UtilsTest, ALongBodyIsCutInTheLogFilesDebugLine) {
    // Trailing spaces are valid after a JSON document, so the feed still maps while its body grows
    // to 15 + 5000 = 5015 bytes.
    const std::string padding(5000, ' ');
    server.answer("/long.json", 200, R"({"AdsInfo": []})" + padding);
    const FeedOutcome out = fetchFeed(server.url("/long.json"));
    EXPECT_TRUE(out.success);
    EXPECT_TRUE(log.textsAt(engine::LogLevel::Log).empty()) << "the feed reaches the console";
    const auto lines = log.textsAt(engine::LogLevel::Debug);
    ASSERT_EQ(lines.size(), 1u);
    // The line may hold a note of the full size besides the cut text; the note checked below takes
    // 19 of the 40 extra characters.
    EXPECT_LT(lines[0].size(), Utils::kLoggedBodyChars + 40);
    EXPECT_NE(lines[0].find("(5015 bytes in all)"), std::string::npos);
}

TEST_F(UtilsTest, APictureIsCutFromItsLowerLeftCorner) {
    server.answer("/p.png", 200, promo_testing::pngBytes(256, 256), "image/png");
    const engine::Color red(1.f, 0.f, 0.f, 1.f), blue(0.f, 0.f, 1.f, 1.f);
    struct Probe {
        int x, y;  // rows from the top
        engine::Color want;
    };
    struct Case {
        const char* what;
        int side;
        std::vector<Probe> probes;
    };
    // Probes count rows from the top, while the cut starts at the bottom: a side of 128 takes the
    // picture's rows 128 to 255. A cut from the upper left would be blue at {0, 0}. In the whole
    // picture {127, 128} is the red quarter's inner corner and {128, 127}, its diagonal neighbour,
    // is already blue.
    const std::vector<Case> cases = {
        // The lower-left quarter of the picture is red: all of the sprite is.
        {"the lower-left quarter", 128, {{0, 0, red}, {127, 0, red}, {0, 127, red}, {127, 127, red}}},
        // The whole picture: red at the lower left only.
        {"all of it", 256, {{0, 255, red}, {127, 128, red}, {0, 0, blue}, {255, 255, blue}, {128, 127, blue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureOutcome out = fetchPicture(server.url("/p.png"), c.side, c.side);
        ASSERT_EQ(out.calls, 1);
        EXPECT_EQ(out.sprite.width(), c.side);
        EXPECT_EQ(out.sprite.height(), c.side);
        EXPECT_EQ(out.sprite.pivot(), engine::Vec2(0.5f, 0.5f));
        auto image = engine::Sprites::find(out.sprite.name());
        ASSERT_TRUE(image);
        for (const Probe& p : c.probes) EXPECT_EQ(image->at(p.x, p.y), p.want) << p.x << "," << p.y;
    }
}

TEST_F(UtilsTest, ASpriteOwnsItsPictureInTheStore) {
    server.answer("/p.png", 200, promo_testing::pngBytes(8, 8), "image/png");
    std::string name;
    {
        const PictureOutcome out = fetchPicture(server.url("/p.png"), 8, 8);
        name = out.sprite.name();
        EXPECT_TRUE(engine::Sprites::find(name));
    }
    engine::LogCapture quiet;  // the store's warning for a name it no longer has
    EXPECT_FALSE(engine::Sprites::find(name));
}

TEST_F(UtilsTest, ARectangleLargerThanThePictureIsClampedToIt) {
    server.answer("/small.png", 200, promo_testing::pngBytes(20, 10), "image/png");
    struct Case {
        int w, h, wantW, wantH;
    };
    // Each side is limited to the range from 1 to the picture's own: 128 x 128 becomes 20 x 10, 0
    // x -5 becomes 1 x 1, and 15 x 5 already fits.
    for (const Case& c : {Case{128, 128, 20, 10}, Case{0, -5, 1, 1}, Case{15, 5, 15, 5}}) {
        const PictureOutcome out = fetchPicture(server.url("/small.png"), c.w, c.h);
        ASSERT_EQ(out.calls, 1);
        EXPECT_EQ(out.sprite.width(), c.wantW);
        EXPECT_EQ(out.sprite.height(), c.wantH);
    }
}

TEST_F(UtilsTest, HostilePicturesEndInOneLogLineAndNoCallback) {
    const std::string png = promo_testing::pngBytes(64, 64);
    std::string huge = png;  // 100000 x 100000 declared, the checksum left wrong on purpose too
    // A PNG has 8 signature bytes, then the header chunk's length and type of 4 bytes each, so the
    // width starts at byte 16 and the height at 20. Both are big-endian: 100000 is 0x000186A0,
    // written as 00 01 86 A0.
    for (int i = 0; i < 2; ++i) {
        const std::uint32_t side = 100000;
        for (int b = 0; b < 4; ++b) huge[static_cast<std::size_t>(16 + i * 4 + b)] = static_cast<char>(side >> (24 - 8 * b));
    }
    server.answer("/missing.png", 404, "gone");
    server.answer("/cut.png", 200, png.substr(0, png.size() / 2), "image/png");
    server.answer("/huge.png", 200, huge, "image/png");
    // Declared as image/png, yet the expected line says it is neither format: the bytes decide,
    // not the declared type.
    server.answer("/text.png", 200, "just some words", "image/png");
    server.answer("/big.png", 200, std::string((8u << 20) + 1, 'x'), "image/png");
    // Within 4096 a side, but 64 MiB of pixels: over what decoding one picture may take.
    std::string large = png;
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b) large[static_cast<std::size_t>(16 + i * 4 + b)] = static_cast<char>(4096 >> (24 - 8 * b));
    // The chunk's checksum covers its 4 type bytes and 13 data bytes, 17 from offset 12, and is
    // stored at byte 29. It is made right again so that the refusal comes from the size and not
    // from a bad checksum.
    const uLong crc = ::crc32(0, reinterpret_cast<const Bytef*>(large.data() + 12), 17);
    for (int b = 0; b < 4; ++b) large[static_cast<std::size_t>(29 + b)] = static_cast<char>(crc >> (24 - 8 * b));
    server.answer("/large.png", 200, large, "image/png");
    server.redirect("/elsewhere.png", "file:///etc/passwd");
    struct Case {
        const char* what;
        std::string url;
        std::string logPart;
    };
    // 4096 x 4096 pixels of 4 bytes are 65536 KiB, so the expected 65568 KiB counts 32 KiB beyond
    // the pixels. The 100000 x 100000 case asks only for "PNG", as both its size and its checksum
    // are grounds for refusal.
    const Case cases[] = {
        {"404", server.url("/missing.png"), "HTTP 404"},
        {"cut short", server.url("/cut.png"), "damaged PNG"},
        {"declaring 100000 x 100000", server.url("/huge.png"), "PNG"},
        {"4096 x 4096", server.url("/large.png"), "PNG of 4096 x 4096 needs 65568 KiB, over the 8192 KiB"},
        {"a text file", server.url("/text.png"), "neither a PNG nor a JPEG"},
        {"over the 8 MiB cap", server.url("/big.png"), "larger than 8388608 bytes"},
        {"a redirect to file:", server.url("/elsewhere.png"), "file"},
        {"no server", testing_support::closedLoopbackUrl(), "127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        const PictureOutcome out = fetchPicture(c.url, 32, 32);
        EXPECT_EQ(out.calls, 0);
        const auto lines = log.textsAt(engine::LogLevel::Log);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logPart), std::string::npos) << lines[0];
        EXPECT_TRUE(log.textsAt(engine::LogLevel::Error).empty());
    }
}

// The promotion's pictures held at once keep within its allowance: each sprite holds its share
// while it lives, and a picture that would go over is one log line and no callback, until
// enough of the others have gone.
TEST_F(UtilsTest, PicturesHeldAtOnceStayWithinThePromotionsAllowance) {
    server.answer("/p.png", 200, promo_testing::pngBytes(64, 64), "image/png");
    engine::PictureAllowance& allowance = Skyrig::promotionPictures();
    const std::size_t before = allowance.held();
    std::optional<PictureOutcome> first = fetchPicture(server.url("/p.png"), 32, 32);
    ASSERT_EQ(first->calls, 1);
    EXPECT_EQ(allowance.held(), before + 32 * 32 * 4) << "the cut sprite's pixels";

    // Everything but less than one more such sprite taken by others.
    auto others = allowance.take(allowance.limit() - allowance.held() - 32 * 32 * 4 + 1);
    // The share left free is 32 * 32 * 4 - 1 = 4095 bytes, one short of the 4096 the next sprite
    // needs.
    ASSERT_TRUE(others);
    log.clear();
    EXPECT_EQ(fetchPicture(server.url("/p.png"), 32, 32).calls, 0);
    const auto lines = log.textsAt(engine::LogLevel::Log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("would take the pictures of the promotion over their 16384 KiB"), std::string::npos)
        << lines[0];

    // 4095 free bytes plus the 4096 given back are enough for one more sprite.
    first.reset();  // the first sprite goes, and its share with it
    // The outcome is a temporary: its sprite is gone at the end of this statement, which is why
    // the total can return to its starting value below.
    EXPECT_EQ(fetchPicture(server.url("/p.png"), 32, 32).calls, 1);
    others.reset();
    EXPECT_EQ(allowance.held(), before);
}

TEST_F(UtilsTest, AJpegNamedPngIsTakenForWhatItIs) {
    server.answer("/photo.png", 200, testing_support::jpegBytes(48, 40), "image/png");
    const PictureOutcome out = fetchPicture(server.url("/photo.png"), 128, 128);
    ASSERT_EQ(out.calls, 1);
    EXPECT_EQ(out.sprite.width(), 48);
    EXPECT_EQ(out.sprite.height(), 40);
}

TEST_F(UtilsTest, ARoutineEndedEarlyDropsItsRequestAndNeverCallsBack) {
    auto gone = std::make_shared<std::atomic<bool>>(false);
    server.stream("/slow.json", 8, 1u << 20, std::chrono::milliseconds(20), gone);
    int calls = 0;
    const engine::RoutineId id = host.startRoutine(
        Utils::DownLoadJson<AdInfoRoot>(server.url("/slow.json"), [&](std::optional<AdInfoRoot>, bool) { ++calls; }));
    // Gives the request time to get under way, so that the stop comes in the middle of the body.
    runFor(0.2);
    host.stopRoutine(id);
    EXPECT_TRUE(runUntil([&] { return gone->load(); }, 5)) << "the transfer went on after its routine ended";
    EXPECT_EQ(calls, 0);
}

}  // namespace
