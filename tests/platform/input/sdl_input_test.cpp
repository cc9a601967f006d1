// The SDL input mapping without a window: SDL events built by hand go in, frames of RawInput
// come out. One table of frames per case: the events of a frame, then what the game must read
// in it. The window is 640x360 points drawn on 1280x720 pixels (a high-density screen), so
// every position shows the conversion from points and from SDL's downward y.
#include "platform/input/sdl_input_source.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace {
using engine::Key;
using engine::RawInput;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// --- Events, as SDL would deliver them ---
SDL_Event mouseMove(int x, int y, int dx, int dy, Uint32 which = 0) {
    // Only the fields the cases depend on are set. No window id is given, so every case describes
    // a single window.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // SDL writes SDL_TOUCH_MOUSEID here when it makes up a mouse event from a touch. The default 0
    // stands for an ordinary mouse, whose events must get through.
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    // The movement is set apart from the position because SDL can report them apart: at the
    // window's edge x stays at 639 while xrel still counts.
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}
SDL_Event mouseButton(bool down, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // Presses and releases carry the same origin mark as movement, so a touch-made click can be
    // told from a real one.
    e.button.which = which;
    e.button.button = button;
    // A click brings its own position in points. One at (320, 180) with no movement before it must
    // read as (640, 360) pixels.
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // Only the keycode is filled in, not the scancode, so these cases hold the mapping to the
    // letter on the key and not to its place on the keyboard.
    e.key.keysym.sym = sym;
    // SDL sends further SDL_KEYDOWN events while a key stays down and marks them here. They must
    // not add the key a second time.
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    // The default 1 is an ordinary touch device. SDL_MOUSE_TOUCHID in its place marks a finger
    // that SDL made from the mouse.
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    // Finger positions are fractions of the window from 0 to 1, not points as for the mouse, with
    // y still counted downward from the top.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event stick(Uint8 axis, Sint16 value, SDL_JoystickID which = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    // This is the joystick's instance id. A removal must name the same id as the movement before
    // it, which is why the unplugging case passes 5 to both.
    e.caxis.which = which;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}
SDL_Event controllerRemoved(SDL_JoystickID which) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL gives the instance id here, the same number axis events carry, so the two
    // can be compared directly.
    e.cdevice.which = which;
    return e;
}
SDL_Event accelerometer(float x, float y, float z) {
    SDL_Event e{};
    e.type = SDL_SENSORUPDATE;
    // SDL reports acceleration in m/s², and a device at rest reads about +9.80665 along the axis
    // that points up. The game reads gravity instead, so the sign turns over.
    e.sensor.data[0] = x;
    e.sensor.data[1] = y;
    e.sensor.data[2] = z;
    return e;
}
SDL_Event windowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // SDL_WINDOWEVENT covers many kinds of window event. This field tells them apart, and the type
    // alone says nothing about focus.
    e.window.event = event;
    return e;
}
SDL_Event focusLost() { return windowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }

// --- What a frame must read ---
using Check = std::function<void(const RawInput&)>;

// Answers for one key only. It does not notice a key that is listed twice or one too many, so
// keysPressed also compares the counts.
bool holds(const RawInput& in, Key k) { return std::find(in.keysHeld.begin(), in.keysHeld.end(), k) != in.keysHeld.end(); }

Check mouseAt(Vec2 position, Vec2 delta) {
    // The wanted values are captured by copy, because the check runs long after the call that made
    // it has returned.
    return [=](const RawInput& in) {
        // Exact to a few float steps, not to a wide tolerance: whole points times a scale of 2
        // give whole pixels, with nothing to round.
        EXPECT_FLOAT_EQ(in.mousePosition.x, position.x);
        EXPECT_FLOAT_EQ(in.mousePosition.y, position.y);
        EXPECT_FLOAT_EQ(in.mouseDelta.x, delta.x);
        EXPECT_FLOAT_EQ(in.mouseDelta.y, delta.y);
    };
}
Check buttonsHeld(bool left, bool right, bool middle) {
    return [=](const RawInput& in) {
        // The order is the engine's: left, right, middle. SDL numbers them left 1, middle 2, right
        // 3, so subtracting one from SDL's number would swap the last two.
        EXPECT_EQ(in.mouseButtons[0], left);
        EXPECT_EQ(in.mouseButtons[1], right);
        EXPECT_EQ(in.mouseButtons[2], middle);
    };
}
Check keysPressed(std::vector<Key> held) {
    return [=](const RawInput& in) {
        // With the counts equal and each wanted key present, nothing extra is held. The order of
        // the keys is left open.
        EXPECT_EQ(in.keysHeld.size(), held.size());
        for (Key k : held) EXPECT_TRUE(holds(in, k)) << "key " << static_cast<int>(k) << " is not held";
    };
}
// Position and delta are in pixels with y up, after conversion. The id is the engine's small
// number, not the one SDL gave the finger.
struct TouchWant {
    int id;
    TouchPhase phase;
    Vec2 position, delta;
};
Check touches(std::vector<TouchWant> want) {
    return [=](const RawInput& in) {
        // This one must be an assertion that returns: the loop below indexes both lists, and
        // unequal sizes would run past the shorter. It leaves only this check, and the frame's
        // other checks still run.
        ASSERT_EQ(in.touches.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE("touch " + std::to_string(i));
            // Touches are compared by place in the list, so order counts. A finger that arrives
            // later but takes the freed id 0 is expected ahead of the older finger with id 1.
            EXPECT_EQ(in.touches[i].fingerId, want[i].id);
            EXPECT_EQ(in.touches[i].phase, want[i].phase);
            // Fractions such as 0.35 have no exact float, so 0.35 * 1280 may miss 448 by a hair. A
            // thousandth of a pixel allows for that.
            EXPECT_NEAR(in.touches[i].position.x, want[i].position.x, 1e-3);
            EXPECT_NEAR(in.touches[i].position.y, want[i].position.y, 1e-3);
            EXPECT_NEAR(in.touches[i].deltaPosition.x, want[i].delta.x, 1e-3);
            EXPECT_NEAR(in.touches[i].deltaPosition.y, want[i].delta.y, 1e-3);
        }
    };
}
Check stickReadsAt(Vec2 v) {
    return [=](const RawInput& in) {
        // The tolerance also covers the test's own rounding: 0.6 of full throw is cut to a whole
        // number, 19660, before it is sent.
        EXPECT_NEAR(in.stick.x, v.x, 1e-3);
        EXPECT_NEAR(in.stick.y, v.y, 1e-3);
    };
}
Check tilt(Vec3 g, bool present) {
    return [=](const RawInput& in) {
        // The flag has to be checked on its own. An absent sensor and a device lying flat both
        // read (0, 0, -1), and only the flag separates them.
        EXPECT_EQ(in.hasAccelerometer, present);
        EXPECT_NEAR(in.acceleration.x, g.x, 1e-4);
        EXPECT_NEAR(in.acceleration.y, g.y, 1e-4);
        EXPECT_NEAR(in.acceleration.z, g.z, 1e-4);
    };
}

// The events go in first, then there is one read, then every check looks at that same read. An
// empty event list is a quiet frame, which shows what lasts and what ends by itself.
struct SdlFrame {
    std::vector<SDL_Event> events;
    std::vector<Check> checks;
};
// Frames of a case follow one another on one source, so a later frame depends on what the earlier
// ones left held.
struct MappingCase {
    const char* what;
    std::vector<SdlFrame> frames;
    bool captured = false;  // the window holds the pointer for flight (SDL's relative mode)
};

// The largest Sint16. Its negative, -32767, is one short of the smallest value, so full throw has
// the same size both ways.
const Sint16 kFull = 32767;

// Positions worked through: the mouse at (110, 40) points gives x = 110 * 2 = 220 and y = 720 - 40
// * 2 = 640. Captured, the movements (4, 2) and (10, -10) add up to (14, -8) points, which is (28,
// 16) pixels with y up. A finger at (0.35, 0.45) gives 0.35 * 1280 = 448 and (1 - 0.45) * 720 =
// 396, and from (320, 360) it has moved by (128, 36).
std::vector<MappingCase> cases() {
    // Other values worked through: the stick at 0.6 of its throw reads 0.5, as a dead zone of 0.2
    // stretched back over the whole range gives, (0.6 - 0.2) / (1 - 0.2). At 0.15 it lies inside
    // that zone and reads 0. An acceleration of 4.903325 m/s² is half of 9.80665, so it reads -0.5
    // g.
    return {
        {"free mouse: points become pixels, y flipped; its movement turns nothing",
         {{{mouseMove(100, 50, 4, 2), mouseMove(110, 40, 10, -10)}, {mouseAt({220, 640}, {0, 0})}},
          {{}, {mouseAt({220, 640}, {0, 0})}}}},
        {"captured mouse: movement in pixels, y up, adds up within a frame and is gone the next; the "
         "position stays where the pointer was caught (SDL clamps it to the window; the movement is not)",
         {{{mouseMove(639, 50, 4, 2), mouseMove(639, 40, 10, -10)}, {mouseAt({0, 0}, {28, 16})}},
          {{}, {mouseAt({0, 0}, {0, 0})}}},
         true},
        {"captured mouse: a press is not reported, a release of a press from before still is",
         {{{mouseButton(true, SDL_BUTTON_LEFT, 10, 10)}, {buttonsHeld(false, false, false), mouseAt({0, 0}, {0, 0})}},
          {{mouseButton(false, SDL_BUTTON_LEFT, 10, 10)}, {buttonsHeld(false, false, false)}}},
         true},
        {"mouse buttons: SDL's left, right, middle are the engine's 0, 1, 2, held until released",
         {{{mouseButton(true, SDL_BUTTON_LEFT, 10, 10), mouseButton(true, SDL_BUTTON_MIDDLE, 10, 10)}, {buttonsHeld(true, false, true)}},
          {{mouseButton(true, SDL_BUTTON_RIGHT, 10, 10), mouseButton(false, SDL_BUTTON_LEFT, 10, 10)}, {buttonsHeld(false, true, true)}},
          {{mouseButton(false, SDL_BUTTON_RIGHT, 10, 10), mouseButton(false, SDL_BUTTON_MIDDLE, 10, 10)}, {buttonsHeld(false, false, false)}}}},
        {"a click within one frame is held for that frame and released in the next",
         {{{mouseButton(true, SDL_BUTTON_LEFT, 320, 180), mouseButton(false, SDL_BUTTON_LEFT, 320, 180)},
           {buttonsHeld(true, false, false), mouseAt({640, 360}, {0, 0})}},
          {{}, {buttonsHeld(false, false, false)}}}},
        {"mouse events SDL makes from a touch are dropped: the finger is read once, as the touch",
         {{{finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), mouseMove(320, 180, 0, 0, SDL_TOUCH_MOUSEID),
            mouseButton(true, SDL_BUTTON_LEFT, 320, 180, SDL_TOUCH_MOUSEID)},
           {buttonsHeld(false, false, false), mouseAt({0, 0}, {0, 0}), touches({{0, TouchPhase::Began, {640, 360}, {0, 0}}})}},
          {{finger(SDL_FINGERMOTION, 4, 0.6f, 0.5f), mouseMove(384, 180, 64, 0, SDL_TOUCH_MOUSEID)},
           {mouseAt({0, 0}, {0, 0}), touches({{0, TouchPhase::Moved, {768, 360}, {128, 0}}})}},
          {{finger(SDL_FINGERUP, 4, 0.6f, 0.5f), mouseButton(false, SDL_BUTTON_LEFT, 384, 180, SDL_TOUCH_MOUSEID)},
           {buttonsHeld(false, false, false), touches({{0, TouchPhase::Ended, {768, 360}, {0, 0}}})}}}},
        {"captured, touch-made mouse movement is dropped too (it would turn the aim a second time)",
         {{{mouseMove(320, 180, 30, 30, SDL_TOUCH_MOUSEID)}, {mouseAt({0, 0}, {0, 0})}}},
         true},
        {"keys: letters, arrows, Escape, F11, Alt; the phone's Back key is Escape; repeats change nothing",
         {{{key(true, SDLK_w), key(true, SDLK_LEFT), key(true, SDLK_c), key(true, SDLK_m)},
           {keysPressed({Key::W, Key::LeftArrow, Key::C, Key::M})}},
          {{key(true, SDLK_w, true), key(false, SDLK_LEFT), key(true, SDLK_ESCAPE), key(true, SDLK_F11), key(true, SDLK_LALT)},
           {keysPressed({Key::W, Key::C, Key::M, Key::Escape, Key::F11, Key::LeftAlt})}},
          {{key(false, SDLK_w), key(false, SDLK_c), key(false, SDLK_m), key(false, SDLK_ESCAPE), key(false, SDLK_F11),
            key(false, SDLK_LALT), key(true, SDLK_AC_BACK), key(true, SDLK_UP), key(true, SDLK_d), key(true, SDLK_3)},
           {keysPressed({Key::Escape, Key::UpArrow, Key::D, Key::Alpha3})}}}},
        {"keys SDL has and the engine does not are not reported",
         {{{key(true, SDLK_F5), key(true, SDLK_CAPSLOCK), key(true, SDLK_s)}, {keysPressed({Key::S})}}}},
        {"a key tapped within one frame is held for that frame, released the next",
         {{{key(true, SDLK_c), key(false, SDLK_c)}, {keysPressed({Key::C})}}, {{}, {keysPressed({})}}}},
        {"a touch: normalised to pixels with y up, began, moved by its movement this frame, stationary, ended",
         {{{finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f)}, {touches({{0, TouchPhase::Began, {320, 360}, {0, 0}}})}},
          {{finger(SDL_FINGERMOTION, 77, 0.3f, 0.4f), finger(SDL_FINGERMOTION, 77, 0.35f, 0.45f)},
           {touches({{0, TouchPhase::Moved, {448, 396}, {128, 36}}})}},
          {{}, {touches({{0, TouchPhase::Stationary, {448, 396}, {0, 0}}})}},
          {{finger(SDL_FINGERUP, 77, 0.35f, 0.45f)}, {touches({{0, TouchPhase::Ended, {448, 396}, {0, 0}}})}},
          {{}, {touches({})}}}},
        {"two fingers take ids 0 and 1; a new finger takes the lowest free id",
         {{{finger(SDL_FINGERDOWN, 500, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 600, 0.9f, 0.9f)},
           {touches({{0, TouchPhase::Began, {128, 648}, {0, 0}}, {1, TouchPhase::Began, {1152, 72}, {0, 0}}})}},
          {{finger(SDL_FINGERUP, 500, 0.1f, 0.1f)},
           {touches({{0, TouchPhase::Ended, {128, 648}, {0, 0}}, {1, TouchPhase::Stationary, {1152, 72}, {0, 0}}})}},
          {{finger(SDL_FINGERDOWN, 700, 0.5f, 0.5f)},
           {touches({{0, TouchPhase::Began, {640, 360}, {0, 0}}, {1, TouchPhase::Stationary, {1152, 72}, {0, 0}}})}}}},
        {"a tap within one frame: Began now, Ended next frame, and SDL may reuse its id at once",
         {{{finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERUP, 1, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 1, 0.75f, 0.5f)},
           {touches({{0, TouchPhase::Began, {640, 360}, {0, 0}}, {1, TouchPhase::Began, {960, 360}, {0, 0}}})}},
          {{}, {touches({{0, TouchPhase::Ended, {640, 360}, {0, 0}}, {1, TouchPhase::Stationary, {960, 360}, {0, 0}}})}},
          {{}, {touches({{1, TouchPhase::Stationary, {960, 360}, {0, 0}}})}}}},
        {"touch events SDL makes from the mouse are not touches",
         {{{finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)}, {touches({})}}}},
        {"losing focus releases keys and buttons and cancels touches",
         {{{key(true, SDLK_a), mouseButton(true, SDL_BUTTON_LEFT, 1, 1), finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f)},
           {keysPressed({Key::A}), buttonsHeld(true, false, false)}},
          {{focusLost()}, {keysPressed({}), buttonsHeld(false, false, false), touches({{0, TouchPhase::Canceled, {640, 360}, {0, 0}}})}},
          {{}, {touches({})}}}},
        {"the left stick: y up, a round dead zone, full throw still reaches 1",
         {{{stick(SDL_CONTROLLER_AXIS_LEFTX, kFull)}, {stickReadsAt({1, 0})}},
          {{stick(SDL_CONTROLLER_AXIS_LEFTX, 0), stick(SDL_CONTROLLER_AXIS_LEFTY, -kFull)}, {stickReadsAt({0, 1})}},
          {{stick(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(kFull * 0.15f))}, {stickReadsAt({0, 0})}},
          {{stick(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(kFull * 0.6f))}, {stickReadsAt({0, -0.5f})}},
          {{stick(SDL_CONTROLLER_AXIS_RIGHTX, kFull)}, {stickReadsAt({0, -0.5f})}}}},
        {"a controller that is unplugged leaves the stick at rest",
         {{{stick(SDL_CONTROLLER_AXIS_LEFTX, kFull, 5)}, {stickReadsAt({1, 0})}},
          {{controllerRemoved(5)}, {stickReadsAt({0, 0})}}}},
        {"no accelerometer reads as absent, flat; SDL's m/s² become g with gravity's sign",
         {{{}, {tilt({0, 0, -1}, false)}},
          {{accelerometer(0, 0, 9.80665f)}, {tilt({0, 0, -1}, true)}},
          {{accelerometer(4.903325f, 9.80665f, 0)}, {tilt({-0.5f, -1, 0}, true)}},
          {{}, {tilt({-0.5f, -1, 0}, true)}}}},
    };
}

TEST(SdlInputMapping, EventsBecomeTheFramesTheGameReads) {
    for (const MappingCase& c : cases()) {
        // Names the case in a failure. The frame and touch numbers below are added to it, since
        // the checks themselves are shared by all cases.
        SCOPED_TRACE(c.what);
        // A new source for each case, so held keys, finger ids and the stick cannot leak from one
        // case into the next.
        engine::SdlInputSource source;
        // Set before any event, since positions cannot be converted without both sizes. The ratio
        // is 2 in each direction, and the height of 720 is what y is flipped against.
        source.setWindowGeometry(640, 360, 1280, 720);
        // Capture is fixed for the whole case. No case changes it between frames.
        source.setPointerCaptured(c.captured);
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            // All of a frame's events go in before the read. That is how a press and its release
            // can meet in one frame and must still show as held once.
            for (const SDL_Event& e : c.frames[f].events) source.handleEvent(e);
            // Fresh for each frame, so a check cannot pass on a value left over from the frame
            // before.
            RawInput in;
            // Called for quiet frames too: movement is cleared, tapped keys are let go and ended
            // touches disappear from one read to the next.
            source.read(in, 1.f / 60.f);
            for (const Check& check : c.frames[f].checks) check(in);
        }
    }
}

// The window lets the pointer go while another window has the focus; it reads that from here.
TEST(SdlInputMapping, TheWindowsFocusFollowsItsEvents) {
    engine::SdlInputSource source;
    EXPECT_TRUE(source.windowFocused()) << "a window opens with the focus";
    source.handleEvent(focusLost());
    EXPECT_FALSE(source.windowFocused());
    // A window event that has nothing to do with focus, sent while the focus is away, shows that
    // the source does not take just any window event for a return.
    source.handleEvent(windowEvent(SDL_WINDOWEVENT_MOVED));
    EXPECT_FALSE(source.windowFocused()) << "only focus events change it";
    source.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(source.windowFocused());
}

TEST(SdlInputMapping, VibrationWithoutAControllerWritesTheDefaultLine) {
    // Created before the call to vibrate, so that the line it writes can be found here.
    engine::LogCapture logs;
    engine::SdlInputSource source;
    source.vibrate();
    EXPECT_TRUE(logs.contains("vibrate"));
    // No controller event was sent to this source, so it has none to shake. This confirms that the
    // log line came from the path without a controller.
    EXPECT_EQ(source.controllerCount(), 0);
    EXPECT_FALSE(source.accelerometerOpen());
}

}  // namespace
