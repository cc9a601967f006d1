// The recording source changes nothing of what the game reads, and a replay of what it kept,
// started from the input system's carried state, reads the same frame by frame: the same
// readings, the same went-down and went-up edges, the same smoothed axes, the same screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/replay/recording_input.h"
#include "platform/replay/replay_input.h"
#include "platform/replay/run_file.h"

namespace {

using engine::InputSystem;
using engine::Key;
using engine::RawInput;

// What a frame's behaviours would read.
struct Reading {
    bool down = false, up = false, held = false, click = false;
    float horizontal = 0, mouseX = 0;
    int touches = 0, width = 0;
    bool operator==(const Reading&) const = default;
};

Reading readingOf(const InputSystem& in) {
    return {in.keyDown(Key::D), in.keyUp(Key::D), in.key(Key::D), in.mouseButtonDown(0),
            in.axis("Horizontal"), in.axis("Mouse X"), in.touchCount(), engine::Screen::width()};
}

RawInput frame(bool holdD, float mouseX, int fingers, bool button) {
    RawInput r;
    if (holdD) r.keysHeld.push_back(Key::D);
    r.mouseDelta = {mouseX, 0};
    r.mouseButtons[0] = button;
    for (int i = 0; i < fingers; ++i) r.touches.push_back({i, {10.f * i, 5.f}, {0.5f, 0}, engine::TouchPhase::Moved});
    return r;
}

class RecordingInputTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Screen::reset(); }
};

TEST_F(RecordingInputTest, AReplayReadsWhatTheGameRead) {
    // The key is already held when the run starts: its edge was before, and the replay must
    // not see it go down again.
    engine::ScriptedInput script;
    script.push(frame(true, 0, 0, false));
    script.push(frame(true, 0, 0, false));
    const std::vector<RawInput> played = {frame(true, 3, 1, true),  frame(true, -2.5f, 2, false), frame(false, 0, 2, false),
                                          frame(false, 0, 0, true), frame(true, 1, 0, false),      frame(true, 0, 1, false)};
    for (const RawInput& r : played) script.push(r);

    engine::RecordingInput recording;
    recording.setSource(&script);
    InputSystem live;
    live.setSource(&recording);
    const float dt = 1.f / 60.f;
    live.poll(dt);
    live.poll(dt);

    engine::RunHeader header;
    header.gameVersion = "test";
    header.scene = "main";
    header.screen = {800, 600, 96.f};
    header.input = live.carry();
    recording.start(header);
    std::vector<Reading> seen;
    for (std::size_t i = 0; i < played.size(); ++i) {
        engine::Screen::setSize(i < 3 ? 800 : 640, 600);  // the window is resized mid-run
        live.poll(dt);
        seen.push_back(readingOf(live));
    }
    ASSERT_EQ(recording.frameCount(), played.size());

    std::string error;
    const auto run = engine::readRun(engine::encodeRun(recording.header(), recording.frames(), recording.frameCount()), error);
    ASSERT_TRUE(run) << error;
    engine::Screen::reset();
    InputSystem again;
    again.restore(run->header.input);
    engine::ReplayInput replay(*run);
    again.setSource(&replay);
    for (std::size_t i = 0; i < played.size(); ++i) {
        ASSERT_TRUE(replay.advance()) << i;
        EXPECT_FLOAT_EQ(replay.frameTime(), dt);
        again.poll(replay.frameTime());
        EXPECT_EQ(readingOf(again), seen[i]) << "frame " << i;
    }
    EXPECT_FALSE(replay.advance());
    // The first frame of the replay saw no edge of the key held from before the run.
    EXPECT_FALSE(seen[0].down);
}

TEST_F(RecordingInputTest, OutsideARunItOnlyPassesTheSourceOn) {
    engine::ScriptedInput script;
    script.push(frame(true, 4, 1, false));
    script.setHoldsPointer(true);
    engine::RecordingInput recording;
    recording.setSource(&script);
    RawInput out;
    recording.read(out, 0.02f);
    EXPECT_EQ(out.keysHeld.size(), 1u);
    EXPECT_EQ(out.touches.size(), 1u);
    EXPECT_TRUE(recording.holdsPointer());
    EXPECT_EQ(recording.frameCount(), 0u);
    recording.start(engine::RunHeader{});
    recording.read(out, 0.02f);
    recording.stop();
    recording.read(out, 0.02f);
    EXPECT_EQ(recording.frameCount(), 1u);
}

}  // namespace
