// The input system between a source and the game: keyboard axes that rise and fall at 3 per
// second and snap to 0 on a reversal, the stick and the mouse read as they are, the edges of
// keys and buttons, and what the UI takes from behaviours. One table of frames per case: the
// readings a source delivers in a frame (0.1 s unless the frame says otherwise), then what the
// game reads in it.
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace {
using engine::InputSystem;
using engine::Key;
using engine::RawInput;
using engine::Touch;
using engine::Vec2;
using engine::Vec3;

namespace Input = engine::Input;

// At 3 per second a key's axis moves 0.3 in a frame of this length, the step behind most numbers
// in the tables. The tolerance absorbs the rounding of adding such steps up.
constexpr float kFrame = 0.1f;
constexpr float kClose = 1e-5f;

// --- Readings, as a source delivers them ---
RawInput keys(std::vector<Key> held) {
    // What isn't set here stays at RawInput's defaults, so a reading built this way presses and
    // moves nothing else. The other builders rely on the same.
    RawInput in;
    in.keysHeld = std::move(held);
    return in;
}
RawInput stickAt(Vec2 s, std::vector<Key> held = {}) {
    RawInput in = keys(std::move(held));
    in.stick = s;
    return in;
}
RawInput mouseMoved(Vec2 delta) {
    RawInput in;
    in.mouseDelta = delta;
    return in;
}
RawInput buttons(bool left, bool right, bool middle) {
    RawInput in;
    // Index 0 is the left button, 1 the right and 2 the middle; the tables use these numbers.
    in.mouseButtons[0] = left;
    in.mouseButtons[1] = right;
    in.mouseButtons[2] = middle;
    return in;
}
RawInput fingers(std::vector<int> ids) {
    RawInput in;
    // Each finger's x is 100 times its id, so no two lie in the same place, and all are in the
    // Moved phase.
    for (int id : ids) in.touches.push_back(Touch{id, Vec2(100.f * static_cast<float>(id), 50), Vec2(0), engine::TouchPhase::Moved});
    return in;
}

// --- What the game reads (and what the UI does) in a frame, in order ---
using Step = std::function<void(InputSystem&)>;

// Returns a check that play() runs later, so the expected values are captured by copy. Both axes
// are checked each time, which also catches a key of one axis leaking into the other. The system
// passed in goes unused because the values are read through the Input facade, as the game reads
// them.
Step axes(float horizontal, float vertical) {
    return [=](InputSystem&) {
        EXPECT_NEAR(Input::getAxis("Horizontal"), horizontal, kClose);
        EXPECT_NEAR(Input::getAxis("Vertical"), vertical, kClose);
    };
}
Step mouseAxes(float x, float y) {
    return [=](InputSystem&) {
        EXPECT_NEAR(Input::getAxis("Mouse X"), x, kClose);
        EXPECT_NEAR(Input::getAxis("Mouse Y"), y, kClose);
    };
}
// Captures the pointer and not the text, so the name must outlive the step; the tables pass string
// literals, which do.
Step axisNamed(const char* name, float value) {
    return [=](InputSystem&) { EXPECT_NEAR(Input::getAxis(name), value, kClose) << name; };
}
Step keyIs(Key k, bool held, bool down, bool up) {
    return [=](InputSystem&) {
        EXPECT_EQ(Input::getKey(k), held) << "held, key " << static_cast<int>(k);
        EXPECT_EQ(Input::getKeyDown(k), down) << "down, key " << static_cast<int>(k);
        EXPECT_EQ(Input::getKeyUp(k), up) << "up, key " << static_cast<int>(k);
    };
}
Step buttonIs(int b, bool held, bool down, bool up) {
    return [=](InputSystem&) {
        EXPECT_EQ(Input::getMouseButton(b), held) << "held, button " << b;
        EXPECT_EQ(Input::getMouseButtonDown(b), down) << "down, button " << b;
        EXPECT_EQ(Input::getMouseButtonUp(b), up) << "up, button " << b;
    };
}
// For frames in which the UI may have taken the button: it checks the two edges and makes no claim
// about whether the button reads as held.
Step buttonEdges(int b, bool down, bool up) {
    return [=](InputSystem&) {
        EXPECT_EQ(Input::getMouseButtonDown(b), down) << "down, button " << b;
        EXPECT_EQ(Input::getMouseButtonUp(b), up) << "up, button " << b;
    };
}
// The fingers behaviours see, in order, and how many the UI itself still sees.
Step seenFingers(std::vector<int> ids, int all) {
    // The two counts come from different places: Input::touchCount() leaves out the fingers the UI
    // took, while the system's own touchCount() still includes them.
    return [=](InputSystem& in) {
        std::vector<int> seen;
        for (int i = 0; i < Input::touchCount(); ++i) seen.push_back(Input::touch(i).fingerId);
        EXPECT_EQ(seen, ids);
        // The index one past the end is in use here, so it must give an empty touch rather than
        // read beyond the list.
        EXPECT_EQ(Input::touch(Input::touchCount()).fingerId, 0) << "past the last: an empty touch";
        EXPECT_EQ(in.touchCount(), all);
    };
}
// Steps of a frame run in order, so this must stand before the checks that are to see the button
// hidden.
Step uiTakesButton(int b) {
    return [=](InputSystem& in) { in.consumeMouseButton(b); };
}
Step uiTakesFinger(int id) {
    return [=](InputSystem& in) { in.consumeTouch(id); };
}

// The reading goes to the source, the steps run after the poll that delivers it, and the seconds
// are the time given to that poll.
struct Frame {
    RawInput in;
    std::vector<Step> steps;
    float seconds = kFrame;
};

struct InputCase {
    const char* what;
    std::vector<Frame> frames;
};

// Short names that keep the tables below readable.
const Key D = Key::D, A = Key::A, W = Key::W, S = Key::S;
const Key Left = Key::LeftArrow, Right = Key::RightArrow, Up = Key::UpArrow, Down = Key::DownArrow;

// Each case runs on a new InputSystem, so its axes start at 0. With a step of 0.3, the fourth
// frame of a held key would reach 1.2 and stops at 1. A reversal drops to 0 and takes its step in
// the same frame, so from 1 the next value is -0.3 and not 0.7. For other frame lengths the step
// is 3 times the seconds: 0.25 s gives 0.75, and 0.05 s takes 0.15 off, from 1 to 0.85.
std::vector<InputCase> axisCases() {
    // In the stick case the keys' part runs on by itself beneath the limited sum. D brings it to
    // 0.3, and 0.3 + 0.9 is cut to 1. The next frame, without keys, takes it back to 0 while the
    // stick reads -1. A then moves it to -0.3, hidden by the limit, and -0.6 shows once the stick
    // is at rest. With the stick against the key, 0.6 - 0.5 leaves 0.1.
    return {
        {"a held key rises at 3 per second and stops at 1",
         {{keys({D}), {axes(0.3f, 0)}}, {keys({D}), {axes(0.6f, 0)}}, {keys({D}), {axes(0.9f, 0)}},
          {keys({D}), {axes(1, 0)}}, {keys({D}), {axes(1, 0)}}}},
        {"let go, it falls back to 0 at 3 per second and stays there",
         {{keys({D}), {}}, {keys({D}), {}}, {keys({D}), {}}, {keys({D}), {axes(1, 0)}},
          {keys({}), {axes(0.7f, 0)}}, {keys({}), {axes(0.4f, 0)}}, {keys({}), {axes(0.1f, 0)}},
          {keys({}), {axes(0, 0)}}, {keys({}), {axes(0, 0)}}}},
        {"the other key at full throw snaps to 0 and rises from there",
         {{keys({D}), {}}, {keys({D}), {}}, {keys({D}), {}}, {keys({D}), {axes(1, 0)}},
          {keys({A}), {axes(-0.3f, 0)}}, {keys({A}), {axes(-0.6f, 0)}}}},
        {"a reversal while falling back snaps as well",
         {{keys({D}), {}}, {keys({D}), {axes(0.6f, 0)}}, {keys({}), {axes(0.3f, 0)}}, {keys({A}), {axes(-0.3f, 0)}}}},
        {"the vertical axis snaps on a reversal the same way",
         {{keys({W}), {}}, {keys({W}), {axes(0, 0.6f)}}, {keys({S}), {axes(0, -0.3f)}}}},
        {"two keys of one side count once; opposite keys cancel and the axis falls back",
         {{keys({D, Right}), {axes(0.3f, 0)}}, {keys({D, Right}), {axes(0.6f, 0)}},
          {keys({D, A}), {axes(0.3f, 0)}}, {keys({D, A}), {axes(0, 0)}}}},
        {"arrows and W/A/S/D drive the same two axes, each on its own",
         {{keys({Up}), {axes(0, 0.3f)}},
          {keys({W, Left}), {axes(-0.3f, 0.6f)}},
          {keys({Down, A}), {axes(-0.6f, -0.3f)}},
          {keys({S, Right}), {axes(0.3f, -0.6f)}}}},
        {"the step follows the frame's length and never passes 1; a frame of no time moves nothing",
         {{keys({D}), {axes(0.75f, 0)}, 0.25f}, {keys({D}), {axes(1, 0)}, 0.25f}, {keys({}), {axes(1, 0)}, 0.f},
          {keys({}), {axes(0.85f, 0)}, 0.05f}}},
        {"the stick is read as it is, added to the keys, the sum kept within -1..1",
         {{stickAt({0.5f, -0.25f}), {axes(0.5f, -0.25f)}},
          {stickAt({0, 0}), {axes(0, 0)}},
          {stickAt({0.9f, 0}, {D}), {axes(1, 0)}},
          {stickAt({-1, -1}), {axes(-1, -1)}},
          {stickAt({-1, 0}, {A}), {axes(-1, 0)}},
          {stickAt({0, 0}, {A}), {axes(-0.6f, 0)}}}},
        {"the stick pushed the other way does not snap the keys' part",
         {{keys({D}), {}}, {stickAt({-0.5f, 0}, {D}), {axes(0.1f, 0)}}}},
        {"mouse axes: this frame's pixels times 0.1, not smoothed, apart from the keys' axes",
         {{mouseMoved({30, -12}), {mouseAxes(3, -1.2f), axes(0, 0)}},
          {mouseMoved({0, 0}), {mouseAxes(0, 0)}},
          {mouseMoved({-5, 0}), {mouseAxes(-0.5f, 0)}, 1.f}}},
        {"names the game does not know read 0",
         {{stickAt({1, 1}, {D, W}), {axisNamed("Jump", 0), axisNamed("horizontal", 0), axisNamed("", 0),
                                    axisNamed("Horizontal", 1)}}}},
    };
}

// An edge lasts one frame: in the frame a key or button is let go it already reads as not held,
// with up set, and the frame after that shows nothing.
std::vector<InputCase> edgeCases() {
    // What the UI takes counts only until the next poll. A taken press does not hide the release
    // that follows, and fingers 4 and 7 are both back in the frame after one was taken. Taking the
    // same finger twice, or one that isn't there such as 9, does no harm to the others.
    return {
        {"a key: down on its first frame, held while held, up on the frame after",
         {{keys({D}), {keyIs(D, true, true, false)}},
          {keys({D}), {keyIs(D, true, false, false)}},
          {keys({}), {keyIs(D, false, false, true)}},
          {keys({}), {keyIs(D, false, false, false)}}}},
        {"each key keeps its own edges",
         {{keys({D, W}), {keyIs(D, true, true, false), keyIs(W, true, true, false)}},
          {keys({W, S}), {keyIs(D, false, false, true), keyIs(W, true, false, false), keyIs(S, true, true, false)}},
          {keys({S}), {keyIs(A, false, false, false), keyIs(W, false, false, true)}}}},
        {"a mouse button: down and up once each, the others untouched",
         {{buttons(true, false, false), {buttonIs(0, true, true, false), buttonIs(1, false, false, false)}},
          {buttons(true, false, true), {buttonIs(0, true, false, false), buttonIs(2, true, true, false)}},
          {buttons(false, false, false), {buttonIs(0, false, false, true), buttonIs(2, false, false, true)}},
          {buttons(false, false, false), {buttonIs(0, false, false, false)}}}},
        {"buttons past the three read nothing",
         {{buttons(true, true, true), {buttonIs(3, false, false, false), buttonIs(-1, false, false, false)}}}},
        {"a press or release the UI takes is hidden from behaviours for that frame only",
         {{buttons(true, false, false), {uiTakesButton(0), buttonEdges(0, false, false), buttonIs(1, false, false, false)}},
          {buttons(false, false, false), {buttonEdges(0, false, true)}},
          {buttons(true, false, false), {buttonEdges(0, true, false)}},
          {buttons(false, false, false), {uiTakesButton(0), buttonEdges(0, false, false)}},
          {buttons(false, false, false), {buttonEdges(0, false, false)}}}},
        {"a finger the UI takes is hidden from behaviours for that frame; the UI still sees it",
         {{fingers({4, 7}), {seenFingers({4, 7}, 2)}},
          {fingers({4, 7}), {uiTakesFinger(4), uiTakesFinger(4), seenFingers({7}, 2)}},
          {fingers({4, 7}), {uiTakesFinger(9), seenFingers({4, 7}, 2)}},
          {fingers({4, 7}), {uiTakesFinger(7), uiTakesFinger(4), seenFingers({}, 2)}},
          {fingers({}), {seenFingers({}, 0)}}}},
    };
}

void play(const InputCase& c) {
    SCOPED_TRACE(c.what);
    // Declared before the system, so the script is destroyed after it and the source pointer stays
    // good for the system's whole life.
    engine::ScriptedInput script;
    InputSystem input;
    input.setSource(&script);
    // The steps read through the facade, which goes to the current system. If that were another
    // one, each check below would be about the wrong input, so the case ends here.
    ASSERT_EQ(InputSystem::current(), &input);
    // The whole script is queued first; each poll below then takes one reading from it, in order.
    for (const Frame& f : c.frames) script.push(f.in);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // The steps come after the poll, as they look at the values and edges it has just worked
        // out.
        input.poll(c.frames[i].seconds);
        for (const Step& step : c.frames[i].steps) step(input);
    }
}

TEST(InputAxes, KeysRiseAndFallWithGravityAndSnapOnAReversal) {
    // A fatal failure inside play() returns from play() only, so the remaining cases still run.
    for (const InputCase& c : axisCases()) play(c);
}

TEST(InputEdges, KeysButtonsAndFingersAsBehavioursSeeThem) {
    for (const InputCase& c : edgeCases()) play(c);
}

// Reports one frame of everything, then nothing at all (as a source with no new events may).
class OnceSource : public engine::InputSource {
public:
    // After the first read it leaves the reading as it was handed in, so whatever the system left
    // in there is what it will use. That makes stale values in the system's buffers show.
    void read(RawInput& out, float) override {
        if (reads_++ > 0) return;
        out = stickAt({0.5f, 0.5f}, {D});
        out.touches = fingers({1}).touches;
        out.mousePosition = {300, 200};
        out.mouseDelta = {4, 4};
        out.mouseButtons[0] = true;
        out.acceleration = {0.2f, -0.5f, -0.8f};
        out.hasAccelerometer = true;
    }

private:
    // Counts the reads, so that only the first one reports anything.
    int reads_ = 0;
};

TEST(InputSource, FramesWithNoNewReadingsHoldNothingAndKeepThePointerAndTilt) {
    OnceSource source;
    InputSystem input;
    input.setSource(&source);
    input.poll(kFrame);
    // Two quiet frames: the system reads into a second buffer that last held the frame before,
    // so only the second shows a reading left over from the reporting frame.
    for (int quiet = 1; quiet <= 2; ++quiet) {
        SCOPED_TRACE("quiet frame " + std::to_string(quiet));
        input.poll(kFrame);
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_FALSE(Input::getKey(D));
        // The release is noticed in the first quiet frame only. In the second, a key left over in
        // the other buffer would read as held again and fail the check above.
        EXPECT_EQ(Input::getKeyUp(D), quiet == 1);
        EXPECT_FALSE(Input::getMouseButton(0));
        EXPECT_EQ(Input::getMouseButtonUp(0), quiet == 1);
        EXPECT_EQ(Input::getAxis("Mouse X"), 0.f);
        // The key's 0.3 falls back by 0.3 in the first quiet frame; the stick is at rest.
        EXPECT_NEAR(Input::getAxis("Horizontal"), 0.f, kClose);
        // Exactly 0 at once: only the stick moved this axis, and the stick has no gradual return
        // as keys do.
        EXPECT_EQ(Input::getAxis("Vertical"), 0.f);
        // Position and tilt are states and not events, so they keep their last values through
        // quiet frames, while keys, buttons, fingers and mouse movement go back to nothing.
        EXPECT_EQ(Input::mousePosition(), Vec2(300, 200));
        EXPECT_EQ(Input::acceleration(), Vec3(0.2f, -0.5f, -0.8f));
        EXPECT_TRUE(input.hasAccelerometer());
    }
}

TEST(InputSource, WithoutASourceNothingIsPressedAndThePhoneLiesFlat) {
    InputSystem input;
    input.poll(kFrame);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.f);
    // The default is a pull of 1 along negative z. hasAccelerometer() being false tells it from a
    // real reading with the same values.
    EXPECT_EQ(Input::acceleration(), Vec3(0, 0, -1));
    EXPECT_FALSE(input.hasAccelerometer());
}

TEST(InputSource, AScriptPlaysItsFramesThenTheIdleReadings) {
    engine::ScriptedInput script;
    script.push(keys({D}));
    script.push(fingers({3}));
    RawInput tilted;
    tilted.acceleration = {0.5f, 0, -0.5f};
    tilted.hasAccelerometer = true;
    // The idle reading is kept apart from the queue, so it is not counted by remaining(), which is
    // 2 below for the two pushed frames.
    script.setIdle(tilted);
    InputSystem input;
    input.setSource(&script);
    EXPECT_EQ(script.remaining(), 2u);

    input.poll(kFrame);
    EXPECT_TRUE(Input::getKey(D));
    EXPECT_EQ(script.remaining(), 1u);
    input.poll(kFrame);
    // Each scripted reading stands for itself: the second frame lists only a finger, so the key of
    // the first is no longer held.
    EXPECT_FALSE(Input::getKey(D));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(script.remaining(), 0u);
    // Polled twice to show that the idle reading is repeated and not used up.
    for (int i = 0; i < 2; ++i) {
        input.poll(kFrame);
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_EQ(Input::acceleration(), Vec3(0.5f, 0, -0.5f));
        EXPECT_EQ(script.remaining(), 0u);
    }
}

TEST(InputFacade, ReadsTheNewestInputSystemAndZerosWithoutOne) {
    // Run before any system exists and again after both are gone, so it also shows that no pointer
    // to a destroyed system stays behind.
    auto expectNothing = [] {
        EXPECT_EQ(InputSystem::current(), nullptr);
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_EQ(Input::touch(0).fingerId, 0);
        EXPECT_EQ(Input::mousePosition(), Vec2(0));
        EXPECT_FALSE(Input::getMouseButton(0));
        EXPECT_FALSE(Input::getKey(D));
        EXPECT_EQ(Input::getAxis("Horizontal"), 0.f);
        EXPECT_EQ(Input::acceleration(), Vec3(0, 0, -1));
    };
    expectNothing();
    {
        // Both scripts outlive the systems that read from them, as they are declared first.
        engine::ScriptedInput outerScript, innerScript;
        // Nothing is pushed, so the very first poll already delivers the idle keys. W and S differ
        // so that a read tells which system answered.
        outerScript.setIdle(keys({W}));
        innerScript.setIdle(keys({S}));
        InputSystem outer;
        outer.setSource(&outerScript);
        outer.poll(kFrame);
        {
            // Constructing a second system makes it the current one; the end of this block
            // destroys it and hands the role back to the outer one.
            InputSystem inner;
            inner.setSource(&innerScript);
            inner.poll(kFrame);
            EXPECT_EQ(InputSystem::current(), &inner);
            EXPECT_TRUE(Input::getKey(S));
            EXPECT_FALSE(Input::getKey(W));
        }
        EXPECT_EQ(InputSystem::current(), &outer);
        // The outer system was not polled again, so its reading of W was kept while the inner one
        // was in front.
        EXPECT_TRUE(Input::getKey(W));
    }
    expectNothing();
}

// The engine polls at the start of each frame with the frame's real time, so the keys' axes
// move on while game time stands still (a paused game's menus).
TEST(InputFrame, TheEnginePollsEachFrameInRealTime) {
    engine::Engine eng;
    engine::ScriptedInput script;
    InputSystem input;
    input.setSource(&script);
    eng.addSubsystem(input);
    // One reading for each runFrame below; a held key must be in both for the axis to go on
    // rising.
    script.push(keys({D}));
    script.push(keys({D}));
    // Game time stands still, so an axis moved by game time would stay at 0 in both frames.
    eng.time().timeScale = 0.f;
    eng.runFrame(kFrame);
    // The edge can still be read after runFrame() returns, as it lasts until the next poll.
    EXPECT_TRUE(Input::getKeyDown(D));
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.3f, kClose);
    eng.runFrame(kFrame);
    // 0.3 + 3 * 0.1: the second step is as large as the first, taken from the frame's real
    // seconds.
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.6f, kClose);
    // The system is declared after the engine and so destroyed before it; taking it out first
    // keeps the engine from holding on to a destroyed subsystem.
    eng.removeSubsystem(input);
}

}  // namespace
