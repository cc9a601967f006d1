// A run's file: what goes in comes back bit for bit, a person's five-minute run is small, and
// a file that is damaged, cut short or made to hurt is refused with a reason, never read past.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/replay/byte_stream.h"
#include "platform/replay/run_file.h"

namespace {

using engine::RawInput;
using engine::Run;
using engine::RunFrame;
using engine::RunHeader;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// Values are picked so that a field lost, swapped or cut short in the file shows up: a seed with
// its top bit set, a negative setting, one of 1 << 40 that needs more than 32 bits, and a section
// with no bytes. The other run tests start from this header too, so it must stay one the reader
// accepts.
RunHeader aHeader() {
    RunHeader h;
    h.gameVersion = "1.2.3";
    h.course = "daily 2025-06-01";
    h.seed = 0xfedcba9876543210ull;
    h.courseFingerprint = 0x0123456789abcdefull;
    h.scene = "main";
    h.aircraft = 3;
    h.settings = {{"menu.ControllerType", 200}, {"saved.coins", -5}, {"big", std::int64_t{1} << 40}};
    h.clock = {12.5, 40.25, 0.0125, 1.f, 0.02f, 8, 2400};
    h.screen = {1280, 720, 96.f};
    h.holdsPointer = true;
    h.input.last.mousePosition = {640.5f, 360.f};
    h.input.last.keysHeld = {engine::Key::Return};
    h.input.horizontal = -0.25f;
    h.input.lastDevice = engine::InputDevice::Keys;
    h.result = "result seed=1 rings=3 end=crash";
    h.sections = {{"track", {1, 2, 3, 250}}, {"empty", {}}};
    return h;
}

// Frames that use every field, on the grids and off them, with lists that grow and shrink.
std::vector<RunFrame> variedFrames() {
    std::vector<RunFrame> frames;
    // One frame is changed in place and copied out on each turn, so whatever a turn does not set
    // carries over: the pointer position adds up, and a new screen stays.
    RunFrame f;
    f.screen = {1280, 720, 96.f};
    // The count of 40 is relied on elsewhere: the frame count test expects the reader to run out
    // at frame 41, and the hostile cases spoil frames by index up to 5.
    for (int i = 0; i < 40; ++i) {
        RawInput& in = f.input;
        // Every seventh frame lasts 1/60 s, which is no whole number of 0.0001 s ticks; the rest
        // are on that grid, as i = 8 gives 163 ticks, 0.0163 s.
        f.dt = i % 7 == 0 ? 1.f / 60.f : static_cast<float>((160 + i % 5) / 10000.0);
        in.mousePosition += Vec2(static_cast<float>(i % 3), -0.0625f * static_cast<float>(i));
        // The movement does not follow from the position: at i = 5 the pointer moves by (2,
        // -0.3125) while the movement says (0.5, -3), so the file has to keep both.
        in.mouseDelta = i % 4 == 0 ? Vec2(0) : Vec2(0.1f * static_cast<float>(i), -3.f);
        in.mouseButtons[0] = i % 5 < 2;
        in.mouseButtons[2] = i == 11;
        in.keysHeld.clear();
        if (i % 6 > 2) in.keysHeld = {engine::Key::W, engine::Key::LeftArrow};
        in.touches.clear();
        for (int t = 0; t < i % 4; ++t) {
            Touch touch;
            touch.fingerId = t * 7 - 3;
            touch.phase = static_cast<TouchPhase>((i + t) % 5);
            touch.deltaPosition = {std::sin(static_cast<float>(i + t)) * 13.f, 0.5f};
            // Mostly where the last finger plus its movement puts it; sometimes elsewhere.
            touch.position = i % 9 == 0 ? Vec2(1e6f, -1e6f) : Vec2(100.f * t, 200.f) + touch.deltaPosition;
            in.touches.push_back(touch);
        }
        // The minus zero compares equal to zero with ==, so only a check of the bits notices if
        // its sign is lost.
        in.stick = i % 10 < 5 ? Vec2(0.33f, -1.f) : Vec2(0.f, -0.f);
        in.acceleration = {0.01f * static_cast<float>(i), -0.f, -1.f};
        in.hasAccelerometer = i > 20;
        // Turns the screen upright from index 30 on, as f is carried over; the change has to be
        // read back at that very frame.
        if (i == 30) f.screen = {720, 1280, 326.5f};
        frames.push_back(f);
    }
    frames.back().dt = 0.f;  // a window frame shorter than a tick
    return frames;
}

// The encoder starts from the header's carried input and screen, so the block belongs with that
// header: pass the same one to encodeRun, as fileOf does. All frames must be added, in order,
// before the block is taken.
std::vector<std::uint8_t> blockOf(const RunHeader& header, const std::vector<RunFrame>& frames) {
    engine::FrameEncoder encoder(header.input, header.screen);
    for (const RunFrame& f : frames) encoder.add(f);
    return encoder.block();
}

std::vector<std::uint8_t> fileOf(const RunHeader& header, const std::vector<RunFrame>& frames) {
    return engine::encodeRun(header, blockOf(header, frames), frames.size());
}

// Compared as bits, 0 and -0 differ and a NaN equals itself; == says the opposite on both.
std::uint32_t bits(float v) { return engine::floatBits(v); }

void expectSameBits(Vec2 a, Vec2 b, const char* what, int frame) {
    EXPECT_EQ(bits(a.x), bits(b.x)) << what << " x, frame " << frame;
    EXPECT_EQ(bits(a.y), bits(b.y)) << what << " y, frame " << frame;
}

TEST(RunFileTest, WhatIsWrittenIsReadBackBitForBit) {
    const RunHeader h = aHeader();
    const std::vector<RunFrame> frames = variedFrames();
    std::string error;
    const auto run = engine::readRun(fileOf(h, frames), error);
    ASSERT_TRUE(run) << error;
    const RunHeader& r = run->header;
    EXPECT_EQ(r.gameVersion, h.gameVersion);
    EXPECT_EQ(r.course, h.course);
    EXPECT_EQ(r.seed, h.seed);
    EXPECT_EQ(r.courseFingerprint, h.courseFingerprint);
    EXPECT_EQ(r.scene, h.scene);
    EXPECT_EQ(r.aircraft, h.aircraft);
    EXPECT_EQ(r.settings, h.settings);
    EXPECT_EQ(r.clock.time, h.clock.time);
    EXPECT_EQ(r.clock.physicsAccumulator, h.clock.physicsAccumulator);
    EXPECT_EQ(r.clock.frameCount, h.clock.frameCount);
    EXPECT_EQ(r.screen, h.screen);
    EXPECT_TRUE(r.holdsPointer);
    expectSameBits(r.input.last.mousePosition, h.input.last.mousePosition, "carried mouse", 0);
    EXPECT_EQ(r.input.last.keysHeld, h.input.last.keysHeld);
    EXPECT_EQ(r.input.horizontal, h.input.horizontal);
    EXPECT_EQ(r.input.lastDevice, h.input.lastDevice);
    EXPECT_EQ(r.result, h.result);
    ASSERT_NE(r.section("track"), nullptr);
    EXPECT_EQ(r.section("track")->bytes, h.sections[0].bytes);
    EXPECT_EQ(r.setting("saved.coins")->value, -5);

    ASSERT_EQ(run->frameCount, frames.size());
    // readRun gives the header and the totals; the frames come one by one from RunFrames, which
    // fills the same f each time and returns false after the last.
    engine::RunFrames read(*run);
    RunFrame f;
    double seconds = 0;
    for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
        ASSERT_TRUE(read.next(f)) << i;
        const RunFrame& w = frames[static_cast<std::size_t>(i)];
        // Summed as double in frame order; a float sum would gather rounding over the run.
        // EXPECT_DOUBLE_EQ then allows 4 units in the last place against the reader's own total.
        seconds += w.dt;
        EXPECT_EQ(bits(f.dt), bits(w.dt)) << i;
        expectSameBits(f.input.mousePosition, w.input.mousePosition, "mouse", i);
        expectSameBits(f.input.mouseDelta, w.input.mouseDelta, "movement", i);
        for (int b = 0; b < 3; ++b) EXPECT_EQ(f.input.mouseButtons[b], w.input.mouseButtons[b]) << i;
        EXPECT_EQ(f.input.keysHeld, w.input.keysHeld) << i;
        ASSERT_EQ(f.input.touches.size(), w.input.touches.size()) << i;
        for (std::size_t t = 0; t < f.input.touches.size(); ++t) {
            EXPECT_EQ(f.input.touches[t].fingerId, w.input.touches[t].fingerId);
            EXPECT_EQ(f.input.touches[t].phase, w.input.touches[t].phase);
            expectSameBits(f.input.touches[t].position, w.input.touches[t].position, "finger", i);
            expectSameBits(f.input.touches[t].deltaPosition, w.input.touches[t].deltaPosition, "finger movement", i);
        }
        expectSameBits(f.input.stick, w.input.stick, "stick", i);
        EXPECT_EQ(bits(f.input.acceleration.y), bits(w.input.acceleration.y)) << i;  // -0 stays -0
        EXPECT_EQ(f.input.hasAccelerometer, w.input.hasAccelerometer) << i;
        EXPECT_EQ(f.screen, w.screen) << i;
    }
    EXPECT_FALSE(read.next(f));
    EXPECT_DOUBLE_EQ(run->seconds, seconds);
}

// A person's five minutes at 60 frames a second in a window: frame times on the tick grid
// around a 60 Hz display's, the mouse moved a few whole pixels most frames, a click now and
// then, a key held for a while.
TEST(RunFileTest, AFiveMinuteWindowGameFitsIn64KB) {
    RunHeader h = aHeader();
    h.sections.clear();
    // The fixed seed gives the same hand movement on every run, so the size cannot drift across
    // the limit by chance.
    engine::RandomSource random(42);
    engine::FrameEncoder encoder(h.input, h.screen);
    RunFrame f;
    f.screen = h.screen;
    Vec2 hand{0, 0};
    // 18000 frames into 65536 bytes leaves about 3.6 bytes a frame, header included.
    const int count = 5 * 60 * 60;
    for (int i = 0; i < count; ++i) {
        f.dt = static_cast<float>(random.range(163, 171) / 10000.0);
        // The hand drifts; the pointer moves by whole pixels, as SDL reports it.
        hand = hand * 0.9f + Vec2(random.range(-3.f, 3.f), random.range(-2.f, 2.f));
        f.input.mouseDelta = Vec2(std::round(hand.x), std::round(hand.y));
        f.input.mousePosition += f.input.mouseDelta;
        f.input.mouseButtons[0] = i % 900 < 6;
        f.input.keysHeld.clear();
        if (i % 3000 < 200) f.input.keysHeld.push_back(engine::Key::C);
        encoder.add(f);
    }
    const auto file = engine::encodeRun(h, encoder.block(), count);
    RecordProperty("five_minute_run_bytes", static_cast<int>(file.size()));
    EXPECT_LE(file.size(), 64u * 1024u);
    std::string error;
    EXPECT_TRUE(engine::readRun(file, error)) << error;
}

TEST(RunFileTest, EveryCutOfAFileIsRefused) {
    const auto file = fileOf(aHeader(), variedFrames());
    std::string error;
    // The whole file has to read first; otherwise the cuts could be refused for something wrong in
    // the file itself and prove nothing.
    ASSERT_TRUE(engine::readRun(file, error)) << error;
    for (std::size_t n = 0; n < file.size(); ++n) {
        const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        // The string is shared by the turns, so a reason left from the last cut must not pass for
        // this one's.
        error.clear();
        EXPECT_FALSE(engine::readRun(cut, error)) << n << " bytes";
        EXPECT_NE(error.find("not a run file we can play"), std::string::npos) << error;
    }
}

TEST(RunFileTest, AnyChangedByteIsCaught) {
    const auto file = fileOf(aHeader(), variedFrames());
    for (std::size_t i = 0; i < file.size(); ++i) {
        auto damaged = file;
        // An XOR with a value other than 0 changes the byte whatever it held, so no turn tests an
        // undamaged file.
        damaged[i] ^= 0x5a;
        std::string error;
        EXPECT_FALSE(engine::readRun(damaged, error)) << "byte " << i;
        EXPECT_FALSE(error.empty());
    }
}

// The preamble's own refusals: each a small change of a good file.
TEST(RunFileTest, APreambleThatIsNotARunsIsRefusedWithWhy) {
    const auto good = fileOf(aHeader(), variedFrames());
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        const char* reason;
    };
    const Case cases[] = {
        {"mark", 0, 'X', "does not start as a run file does"},
        {"format", 6, 2, "run format 2"},
        {"flags", 7, 1, "flags"},
        {"body size", 11, 0x7f, "larger than any run"},
        {"checksum", 12, 0, "checksum"},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        // The byte must really change: if it already holds the row's value, as a checksum byte may
        // be 0, it gets the next one, here 1.
        bytes[c.at] = bytes[c.at] == c.value ? static_cast<std::uint8_t>(c.value + 1) : c.value;
        std::string error;
        EXPECT_FALSE(engine::readRun(bytes, error)) << c.what;
        // The reason matters as much as the refusal: a body size too large must be named as such,
        // not as a file cut short.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    auto longer = good;
    longer.push_back(0);
    std::string error;
    EXPECT_FALSE(engine::readRun(longer, error));
    EXPECT_NE(error.find("bytes follow its end"), std::string::npos) << error;
}

// Files written on purpose with values no game gives: each refused for what it is.
TEST(RunFileTest, HostileValuesAreRefusedWithWhy) {
    struct Case {
        const char* what;
        void (*spoil)(RunHeader&, std::vector<RunFrame>&);
        const char* reason;
    };
    const Case cases[] = {
        {"no scene", [](RunHeader& h, std::vector<RunFrame>&) { h.scene.clear(); }, "names no scene"},
        {"a huge text", [](RunHeader& h, std::vector<RunFrame>&) { h.result.assign(5000, 'x'); }, "text is too long"},
        {"too many settings", [](RunHeader& h, std::vector<RunFrame>&) { h.settings.resize(300); }, "too many settings"},
        {"a clock in the past", [](RunHeader& h, std::vector<RunFrame>&) { h.clock.time = -1; }, "clock"},
        {"a clock of no number",
         [](RunHeader& h, std::vector<RunFrame>&) { h.clock.unscaledTime = std::numeric_limits<double>::quiet_NaN(); }, "clock"},
        {"no physics step", [](RunHeader& h, std::vector<RunFrame>&) { h.clock.fixedDeltaTime = 0; }, "clock"},
        {"a screen of no width", [](RunHeader& h, std::vector<RunFrame>&) { h.screen.width = 0; }, "screen"},
        {"a frame of two seconds", [](RunHeader&, std::vector<RunFrame>& f) { f[3].dt = 2.f; }, "frame 4: a frame holds a frame time"},
        {"a frame time of no number",
         [](RunHeader&, std::vector<RunFrame>& f) { f[0].dt = std::numeric_limits<float>::quiet_NaN(); }, "frame time"},
        {"a backwards frame", [](RunHeader&, std::vector<RunFrame>& f) { f[5].dt = -0.01f; }, "frame time"},
        {"an infinite pointer",
         [](RunHeader&, std::vector<RunFrame>& f) { f[2].input.mouseDelta.x = std::numeric_limits<float>::infinity(); },
         "no device gives"},
        {"too many fingers", [](RunHeader&, std::vector<RunFrame>& f) { f[1].input.touches.resize(17); }, "more fingers"},
        {"too many keys", [](RunHeader&, std::vector<RunFrame>& f) { f[1].input.keysHeld.assign(65, engine::Key::A); }, "more keys"},
        {"a key below any", [](RunHeader&, std::vector<RunFrame>& f) { f[1].input.keysHeld = {static_cast<engine::Key>(-4)}; },
         "key code"},
        {"a finger off any screen",
         [](RunHeader&, std::vector<RunFrame>& f) { f[2].input.touches.assign(1, Touch{0, Vec2(3e7f, 0), Vec2(0), TouchPhase::Moved}); },
         "off any screen"},
        {"a screen of no height", [](RunHeader&, std::vector<RunFrame>& f) { f[4].screen.height = 0; }, "screen of no sane size"},
        {"an endless game",
         [](RunHeader&, std::vector<RunFrame>& f) { f.assign(8000, f[0]); for (RunFrame& x : f) x.dt = 1.f; }, "longer than any game"},
    };
    for (const Case& c : cases) {
        // Built again for each row, since spoil edits them in place and one row's damage must not
        // reach the next.
        RunHeader h = aHeader();
        std::vector<RunFrame> frames = variedFrames();
        c.spoil(h, frames);
        std::string error;
        // Encoding the spoiled values gives a file whose checksum fits, so the refusal has to come
        // from the check of the value. In the endless game each frame of 1 s passes by itself, and
        // only the sum of 8000 s is too long.
        EXPECT_FALSE(engine::readRun(fileOf(h, frames), error)) << c.what;
        // Frames are counted from one in the messages: f[3] is spoiled and frame 4 is named.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// A body whose frame count promises more than it holds, or less.
TEST(RunFileTest, AFrameCountThatDoesNotMatchTheFramesIsRefused) {
    const RunHeader h = aHeader();
    const std::vector<RunFrame> frames = variedFrames();
    // One block of 40 frames serves three false counts. With 41 the reader runs out at frame 41;
    // with 39 there are bytes left over; a count above kMaxRunFrames is refused for itself, before
    // the frames run out.
    const std::vector<std::uint8_t> bytes = blockOf(h, frames);
    std::string error;
    EXPECT_FALSE(engine::readRun(engine::encodeRun(h, bytes, frames.size() + 1), error));
    EXPECT_NE(error.find("frame 41"), std::string::npos) << error;
    EXPECT_FALSE(engine::readRun(engine::encodeRun(h, bytes, frames.size() - 1), error));
    EXPECT_NE(error.find("bytes follow its last frame"), std::string::npos) << error;
    EXPECT_FALSE(engine::readRun(engine::encodeRun(h, bytes, engine::kMaxRunFrames + 1), error));
    EXPECT_NE(error.find("more frames than any game"), std::string::npos) << error;
}

TEST(ByteStreamTest, ANumberTooLongForSixtyFourBitsIsRefused) {
    // A varint carries 7 bits a byte, so 64 bits fit in ten bytes; with 0xff each byte says
    // another follows, which runs past that.
    const std::vector<std::uint8_t> eleven(11, 0xff);
    engine::ByteReader r(eleven);
    std::uint64_t v = 0;
    EXPECT_FALSE(r.varint(v));
    EXPECT_NE(r.error().find("too large"), std::string::npos);
    // After a failure nothing more is read.
    std::uint8_t b = 0;
    EXPECT_FALSE(r.u8(b));

    std::vector<std::uint8_t> out;
    engine::ByteWriter w(out);
    w.varint(~std::uint64_t{0});
    // The smallest value is the hard one: its positive counterpart does not fit in 64 signed bits.
    w.svarint(std::numeric_limits<std::int64_t>::min());
    engine::ByteReader back(out);
    std::int64_t s = 0;
    EXPECT_TRUE(back.varint(v));
    EXPECT_EQ(v, ~std::uint64_t{0});
    EXPECT_TRUE(back.svarint(s));
    EXPECT_EQ(s, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(back.remaining(), 0u);
}

}  // namespace

namespace {

// tests/data/fuzz/run/ keeps the runs the run fuzzer (fuzz/run_fuzz.cpp) starts from and every
// input it ever broke the reader with.
TEST(RunFileTest, InputsKeptForTheFuzzerAreRunsOrRefusedWithAReason) {
    int files = 0, runs = 0;
    // A missing folder throws here, which fails the test. The order of the files is unspecified,
    // so the counts below do not rest on it.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(SKYRIG_TEST_DATA_DIR) / "fuzz" / "run")) {
        std::string error;
        const auto run = engine::readRunFile(e.path(), error);
        if (run) {
            engine::RunFrames frames(*run);
            engine::RunFrame f;
            std::uint64_t n = 0;
            while (frames.next(f)) ++n;
            // Accepting a run promises that its frames can all be read: next must give as many as
            // frameCount says.
            EXPECT_EQ(n, run->frameCount) << e.path();
            ++runs;
        } else {
            // rfind with position 0 can match at the very start only, so the reason has to begin
            // with this text.
            EXPECT_EQ(error.rfind("not a run file we can play: ", 0), 0u) << e.path() << ": " << error;
        }
        ++files;
    }
    // Fails if the folder is empty or the reader has come to refuse everything.
    EXPECT_GE(runs, 2);
    EXPECT_GE(files, runs);
}

}  // namespace
