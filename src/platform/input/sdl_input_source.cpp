/*
 * Gathers SDL events into a State as they come and hands them over as one frame's readings when
 * read() is called. handleEvent() updates held keys and buttons, fingers, sticks and acceleration;
 * read() copies them out, clears the movement sums and drops what has ended. A press and its
 * release that fall between two reads are spread over two frames, so the game sees both. Positions
 * become pixels from the bottom left, using the sizes given to setWindowGeometry(). openDevices()
 * and closeDevices() manage the controllers and the accelerometer.
 */
#include "platform/input/sdl_input_source.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/core/log.h"

namespace engine {

namespace {

Key keyFromSdl(SDL_Keycode k) {
    // Letters and digits run in unbroken order in both enums, so an offset maps them: SDLK_d is 3
    // past SDLK_a, and Key::A + 3 is Key::D.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Escape;  // a phone's Back key, as engines report it
        case SDLK_RETURN: return Key::Return;
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_F3: return Key::F3;
        case SDLK_F11: return Key::F11;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        // handleEvent() drops events that map to None.
        default: return Key::None;
    }
}

// A held thing (key, button). A release in the frame of the press waits for the next frame,
// so the press is seen.
struct Held {
    bool down = false;
    bool pressedThisFrame = false;
    bool releasePending = false;

    void press() {
        // Key repeat calls press() again while the key is down; that is no new press and must not
        // delay the release.
        if (!down) pressedThisFrame = true;
        down = true;
        // Press, release, press within one frame ends held.
        releasePending = false;
    }
    void release() {
        // For a tap between two reads, down stays true for the first read, advance() then clears
        // it, and the second read sees the key up. A release in a later frame takes effect at
        // once.
        if (pressedThisFrame) releasePending = true;
        else down = false;
    }
    // After a frame has been read.
    void advance() {
        pressedThisFrame = false;
        if (releasePending) down = false;
        releasePending = false;
    }
};

// One finger, from its touch down until its end has been read. sdlId matches it to SDL's events;
// id is the small number the game sees.
struct Finger {
    SDL_FingerID sdlId = 0;
    int id = 0;
    Vec2 position{0};
    // Pixels moved since the last read, summed over the motion events.
    Vec2 moved{0};
    bool began = true;
    bool ended = false;
    bool cancelled = false;
    bool reported = false;  // a phase after Began has been read (so an end read now is final)
};

// The lowest Sint16, -32768, divides to slightly below -1, hence the clamp.
float stickAxis(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.f, -1.f, 1.f); }

// Works on the stick's length, not on each axis, so the direction is kept. What lies beyond the
// dead zone is stretched to start at 0 without a jump: were the zone 0.2, a length of 0.6 would
// give 0.4 / 0.8 = 0.5. A corner reading longer than 1 is cut to length 1.
Vec2 withDeadZone(Vec2 raw) {
    const float length = glm::length(raw);
    // Also keeps a centred stick from being divided by its zero length.
    if (length <= SdlInputSource::kStickDeadZone) return Vec2(0);
    const float scaled = std::min((length - SdlInputSource::kStickDeadZone) / (1.f - SdlInputSource::kStickDeadZone), 1.f);
    return raw / length * scaled;
}

}  // namespace

struct SdlInputSource::State {
    int windowWidth = 1, windowHeight = 1, pixelWidth = 1, pixelHeight = 1;
    Vec2 mousePosition{0};
    Vec2 mouseDelta{0};
    Held buttons[3];
    // Holds only keys that are down or changed since the last read; read() erases the others.
    std::map<Key, Held> keys;
    // In the order they came down. A finger that lifted stays until its Ended has been read;
    // SDL may give its id to a new finger in the meantime, so look-ups take live ones only.
    std::vector<Finger> fingers;
    std::map<SDL_JoystickID, Vec2> sticks;  // raw left stick per controller, y up
    Vec3 acceleration{0, 0, -1};
    bool hasAccelerometer = false;
    bool captured = false;
    bool focused = true;

    bool devicesOpen = false;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    SDL_Sensor* accelerometer = nullptr;

    // SDL gives mouse positions in window units, which can be coarser than pixels: a window 800
    // wide drawn with 1600 pixels has a scale of 2.
    Vec2 pointsToPixels() const {
        return {static_cast<float>(pixelWidth) / static_cast<float>(std::max(windowWidth, 1)),
                static_cast<float>(pixelHeight) / static_cast<float>(std::max(windowHeight, 1))};
    }
    // Flips y, as SDL counts down from the top: at scale 2 and 1200 pixels high, y = 100 becomes
    // 1200 - 200 = 1000.
    Vec2 mousePixels(int x, int y) const {
        Vec2 s = pointsToPixels();
        return {static_cast<float>(x) * s.x, static_cast<float>(pixelHeight) - static_cast<float>(y) * s.y};
    }
    // The lowest id not in use: with 0 and 2 taken it gives 1. A lifted finger whose end is unread
    // keeps its id, so two touches in one frame never share one.
    int freeFingerId() const {
        for (int id = 0;; ++id) {
            bool used = std::any_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; });
            if (!used) return id;
        }
    }
    Finger* liveFinger(SDL_FingerID sdlId) {
        for (Finger& f : fingers)
            if (f.sdlId == sdlId && !f.ended && !f.cancelled) return &f;
        return nullptr;
    }
    // Takes SDL's device index, which shifts as devices come and go; the map is keyed by the
    // instance id, which axis and removal events carry.
    void openController(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
        if (!c) return;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // A controller can arrive twice, from openDevices() and from its added event. SDL counts
        // the opens, so the extra one is closed to leave one per entry.
        if (controllers.count(id)) {
            SDL_GameControllerClose(c);
            return;
        }
        controllers[id] = c;
        log(concat("game controller: ", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed"));
    }
    void closeController(SDL_JoystickID id) {
        // Without this, a stick tilted when its controller was unplugged would go on steering.
        sticks.erase(id);
        auto it = controllers.find(id);
        if (it == controllers.end()) return;
        SDL_GameControllerClose(it->second);
        controllers.erase(it);
    }
    // The window lost the player's attention: nothing may stay held.
    void releaseEverything() {
        // Goes through release(), so a key pressed since the last read is still seen for one
        // frame. In the same way a finger not yet read reports Began first and Canceled a frame
        // later.
        for (auto& b : buttons) b.release();
        for (auto& [k, h] : keys) h.release();
        for (Finger& f : fingers) f.cancelled = true;
    }
};

SdlInputSource::SdlInputSource() : state_(std::make_unique<State>()) {}

// Closing calls SDL, so this has to happen before SDL shuts down.
SdlInputSource::~SdlInputSource() { closeDevices(); }

void SdlInputSource::openDevices() {
    State& s = *state_;
    // From here on, controllers plugged in later are opened by their added event.
    s.devicesOpen = true;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (int i = 0; i < SDL_NumJoysticks(); ++i) s.openController(i);
    if (SDL_WasInit(SDL_INIT_SENSOR) && !s.accelerometer) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            // Takes the first accelerometer that opens; one that fails to open is passed over for
            // the next.
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            s.accelerometer = SDL_SensorOpen(i);
            if (s.accelerometer) {
                s.hasAccelerometer = true;
                break;
            }
        }
    }
}

// Can be called again, as the destructor does: the map is then empty and the sensor null. The loop
// ends because closeController() erases the entry it closes.
void SdlInputSource::closeDevices() {
    State& s = *state_;
    while (!s.controllers.empty()) s.closeController(s.controllers.begin()->first);
    if (s.accelerometer) SDL_SensorClose(s.accelerometer);
    s.accelerometer = nullptr;
    s.devicesOpen = false;
}

int SdlInputSource::controllerCount() const { return static_cast<int>(state_->controllers.size()); }
// Not the same as hasAccelerometer in the readings, which a sensor event can set with no sensor
// opened here.
bool SdlInputSource::accelerometerOpen() const { return state_->accelerometer != nullptr; }

void SdlInputSource::setWindowGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    State& s = *state_;
    // Sizes of 0 become 1, since pointsToPixels() divides by them.
    s.windowWidth = std::max(windowWidth, 1);
    s.windowHeight = std::max(windowHeight, 1);
    s.pixelWidth = std::max(pixelWidth, 1);
    s.pixelHeight = std::max(pixelHeight, 1);
}

// Only records the mode, which decides how handleEvent() reads the mouse; no SDL call is made
// here.
void SdlInputSource::setPointerCaptured(bool captured) { state_->captured = captured; }
bool SdlInputSource::pointerCaptured() const { return state_->captured; }
bool SdlInputSource::windowFocused() const { return state_->focused; }

// Applies one event to the State; the game sees nothing of it until read(). Many events can come
// between two reads, so movement adds up while a position replaces the one before.
template <>
void SdlInputSource::handleEvent<SDL_Event>(const SDL_Event& e) {
    State& s = *state_;
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, read as the touch
            // A free pointer gives only a position and a captured one only movement, so the mouse
            // axes stay at 0 while it is free and mousePosition stands still while it is captured.
            if (!s.captured) {
                s.mousePosition = s.mousePixels(e.motion.x, e.motion.y);
                break;
            }
            Vec2 scale = s.pointsToPixels();
            s.mouseDelta += Vec2(static_cast<float>(e.motion.xrel) * scale.x, -static_cast<float>(e.motion.yrel) * scale.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Captured, a press has nowhere to land; a release still lets go of a button held
            // from before, so nothing stays down.
            if (s.captured && e.type == SDL_MOUSEBUTTONDOWN) break;
            // SDL numbers the buttons 1 left, 2 middle, 3 right; the engine 0 left, 1 right, 2 middle.
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                  : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (b < 0) break;
            // The press carries its own position, so it lands in the right place even with no
            // motion event before it.
            if (!s.captured) s.mousePosition = s.mousePixels(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) s.buttons[b].press();
            else s.buttons[b].release();
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // sym is the key's meaning in the player's layout, not its place on the keyboard.
            Key k = keyFromSdl(e.key.keysym.sym);
            if (k == Key::None) break;
            if (e.type == SDL_KEYDOWN) s.keys[k].press();
            else s.keys[k].release();
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // The d-pad and the face buttons reach the menus as the keys a keyboard player uses.
            Key k = Key::None;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_UP: k = Key::UpArrow; break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: k = Key::DownArrow; break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: k = Key::LeftArrow; break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: k = Key::RightArrow; break;
                case SDL_CONTROLLER_BUTTON_A: k = Key::Return; break;
                case SDL_CONTROLLER_BUTTON_B: k = Key::Escape; break;
                default: break;
            }
            if (k == Key::None) break;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) s.keys[k].press();
            else s.keys[k].release();
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, already read as the mouse
            // SDL gives finger positions as 0..1 from the top left: (0.5, 0.25) on 1080 by 1920
            // pixels becomes (540, 1440).
            const Vec2 at{e.tfinger.x * static_cast<float>(s.pixelWidth), (1.f - e.tfinger.y) * static_cast<float>(s.pixelHeight)};
            Finger* live = s.liveFinger(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                if (live) break;  // already down
                Finger f;
                f.sdlId = e.tfinger.fingerId;
                f.id = s.freeFingerId();
                f.position = at;
                s.fingers.push_back(f);
                break;
            }
            // A finger cancelled by a loss of focus is no longer live, so its later events are
            // ignored until it comes down again.
            if (!live) break;
            // The difference has to be taken before position is overwritten. A lift passes here
            // too, so its last bit of movement counts.
            live->moved += at - live->position;
            live->position = at;
            if (e.type == SDL_FINGERUP) live->ended = true;
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Each event carries one axis; the other keeps its last value.
            Vec2& stick = s.sticks[e.caxis.which];
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick.x = stickAxis(e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick.y = -stickAxis(e.caxis.value);  // SDL's y points down
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index; for a removed one it is the instance
            // id closeController() looks up.
            if (s.devicesOpen) s.openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            s.closeController(e.cdevice.which);
            break;
        case SDL_SENSORUPDATE: {
            // Such an event brings no reading; it only tells that an accelerometer exists.
            if (e.sensor.which == kSensorPresentOnly) {
                s.hasAccelerometer = true;
                break;
            }
            // Once a sensor is open, other sensors' updates are ignored. A device lying flat
            // reports one g up along z, which the sign change below turns into (0, 0, -1).
            if (s.accelerometer && e.sensor.which != SDL_SensorGetInstanceID(s.accelerometer)) break;
            // SDL reports the push that holds the device up (+g away from the ground); the engine
            // reports gravity's pull, in g.
            s.acceleration = -Vec3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]) / kStandardGravity;
            s.hasAccelerometer = true;
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                s.focused = false;
                s.releaseEverything();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                s.focused = true;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            s.releaseEverything();
            break;
        default:
            break;
    }
}

void SdlInputSource::read(RawInput& out, float) {
    State& s = *state_;
    out.mousePosition = s.mousePosition;
    out.mouseDelta = s.mouseDelta;
    s.mouseDelta = Vec2(0);
    for (int b = 0; b < 3; ++b) {
        // down has to be copied before advance(), which may clear it.
        out.mouseButtons[b] = s.buttons[b].down;
        s.buttons[b].advance();
    }
    out.keysHeld.clear();
    // A key is reported if down, then advanced, then erased if it is up; erase() returns the next
    // entry, so the walk goes on. The map's order makes keysHeld sorted by key code.
    for (auto it = s.keys.begin(); it != s.keys.end();) {
        if (it->second.down) out.keysHeld.push_back(it->first);
        it->second.advance();
        it = it->second.down ? std::next(it) : s.keys.erase(it);
    }

    out.touches.clear();
    // A tap between two reads takes two frames: the first reports Began and keeps the finger, the
    // second reports Ended and lets it go.
    for (Finger& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        if (f.began) {
            // A finger that came down this frame reports Began, even if it also moved or
            // lifted; the lift is reported next frame.
            t.phase = TouchPhase::Began;
            f.began = false;
        } else {
            // Left at zero in the Began frame, whose position already includes any movement.
            t.deltaPosition = f.moved;
            t.phase = f.cancelled ? TouchPhase::Canceled
                    : f.ended     ? TouchPhase::Ended
                    : f.moved != Vec2(0) ? TouchPhase::Moved
                                         : TouchPhase::Stationary;
            f.reported = true;
        }
        f.moved = Vec2(0);
        out.touches.push_back(t);
    }
    // An ended finger that has only reported Began stays one more frame, or its Ended would be
    // lost.
    std::erase_if(s.fingers, [](const Finger& f) { return f.reported && (f.ended || f.cancelled); });
    // Fingers are stored in the order they came down, and a freed id can go to a later finger, so
    // ids 1, 0 are put back as 0, 1.
    std::sort(out.touches.begin(), out.touches.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });

    Vec2 stick(0);
    // The controller pushed furthest wins; sticks are not added, so an idle one changes nothing.
    for (const auto& [id, raw] : s.sticks) {
        Vec2 v = withDeadZone(raw);
        if (glm::length(v) > glm::length(stick)) stick = v;
    }
    out.stick = stick;
    out.acceleration = s.acceleration;
    out.hasAccelerometer = s.hasAccelerometer;
}

void SdlInputSource::vibrate() {
    State& s = *state_;
    // Scales a 0..1 strength to SDL's 16-bit range: 0.5 would give 32767.
    const auto strength = static_cast<Uint16>(kRumbleStrength * 65535.f);
    int rumbled = 0;
    for (auto& [id, c] : s.controllers)
        if (SDL_GameControllerRumble(c, strength, strength, kRumbleMilliseconds) == 0) ++rumbled;
    // SDL returns 0 for a rumble that started, so the device itself vibrates only when no
    // controller did.
    if (rumbled == 0) DeviceVibration().vibrate();
}

}  // namespace engine
