#pragma once
// The window's input: SDL's events turned into the frame's RawInput, and rumble (or the
// device's own motor) for the device's vibration. The mapping itself makes no SDL calls, so a
// test can feed it events it builds by hand; only openDevices() and the controller hot-plug
// events reach the devices.
//
//   mouse    positions and movement in drawable pixels, origin bottom left (SDL's y is flipped).
//            While the pointer is free (menus, panels, the pause) it moves and clicks, and its
//            movement turns nothing; while it is captured for flight (relative mode) only its
//            movement counts, unbounded, and presses are not reported, so a click cannot land on
//            a button the player does not see. Mouse events SDL makes from touches are dropped
//            (the touch itself is read, by the UI too), and so are touch events it makes from
//            the mouse: each is seen once
//   touches  SDL fingers (normalised to the window) in pixels, with their movement since the
//            last frame and their phase; finger ids are the smallest free numbers from 0
//   keys     SDL key codes as engine::Key (letters, digits, arrows, Escape and the phone's Back
//            key, Return, Space, Tab, Backspace, F3, F11, Alt); other keys are not reported
//   stick    the left stick of a game controller, y up, with a round dead zone; its d-pad
//            reads as the arrow keys, its A button as Return and B as Escape
//   tilt     the accelerometer in g, the sign turned so that a phone lying flat reads (0, 0, -1);
//            a sensor update from sensor kSensorPresentOnly carries no reading, only the news
//            that a sensor is there (a browser page that may read motion once it is allowed to)
// A press and release inside one frame still reads as held for that frame, released in the
// next, so quick taps and clicks are never lost. Losing the window's focus releases every key
// and button and cancels the touches, so nothing stays held while the player is elsewhere.
// Devices that are not there (no controller, no accelerometer on a desktop) read as absent.
#include <memory>

#include "platform/input/input_state.h"
#include "platform/services/vibration.h"

namespace engine {

class SdlInputSource : public InputSource, public VibrationBackend {
public:
    // Stick readings within this radius read 0; beyond it the stick is rescaled to reach 1.
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kStandardGravity = 9.80665f;  // m/s² in one g
    static constexpr float kRumbleStrength = 0.75f;      // of the motors' full strength
    static constexpr int kRumbleMilliseconds = 200;
    static constexpr int kSensorPresentOnly = -1;  // SDL's own sensor ids are never negative

    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Opens the game controllers and the accelerometer there are; needs SDL's game controller
    // and sensor parts started. From then on controllers plugged in or out are followed.
    void openDevices();
    void closeDevices();
    int controllerCount() const;
    bool accelerometerOpen() const;

    // The window's size in points (SDL's mouse coordinates) and its drawable in pixels.
    void setWindowGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Whether the pointer is captured (the window put SDL's mouse in relative mode); free at first.
    void setPointerCaptured(bool captured);
    bool pointerCaptured() const;
    // False from SDL's focus-lost event of the window to its focus-gained one.
    bool windowFocused() const;

    // Takes one event. The type is SDL_Event, the only type this is defined for (in the .cpp);
    // a template so that this header stays free of SDL.
    template <typename SdlEvent>
    void handleEvent(const SdlEvent& event);

    // The readings gathered since the last read.
    void read(RawInput& out, float unscaledDeltaTime) override;
    bool holdsPointer() const override { return true; }
    // Rumbles every open controller; with none, the device's own vibration (DeviceVibration).
    void vibrate() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
