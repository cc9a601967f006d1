#pragma once
// The input system (a Subsystem polled at the start of each frame) and the game's facade.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/locator.h"
#include "platform/core/subsystem.h"
#include "platform/input/input_state.h"

namespace engine {

// The kind of device the player used last, for texts that name its controls.
enum class InputDevice { Mouse, Touch, Keys, Gamepad };

// What the input system carries from one frame into the next: the last readings (the next
// frame's went-down and went-up edges are made against them), the smoothed key axes and the
// device used last. A recorded game keeps it from its start, so a replay starts where it did.
struct InputCarry {
    RawInput last;
    float horizontal = 0.f;
    float vertical = 0.f;
    InputDevice lastDevice = InputDevice::Mouse;
};

class InputSystem : public Subsystem {
public:
    // Mouse axes are pixels moved this frame times this scale, as engines report them.
    static constexpr float kMouseAxisScale = 0.1f;
    // Keyboard axes move towards their target at this rate per second (and snap to 0 on a
    // reversal), as the usual engine smoothing does; the stick is read as it is.
    static constexpr float kAxisSensitivity = 3.f;
    static constexpr float kAxisGravity = 3.f;

    InputSystem();
    ~InputSystem() override;
    void setSource(InputSource* source) { source_ = source; }
    InputSource* source() const { return source_; }

    void beginFrame() override;
    int order() const override { return -100; }
    // Polls the source now (beginFrame does this each frame).
    void poll(float unscaledDeltaTime);
    // What the next poll starts from, and putting it back (a replay's start).
    InputCarry carry() const { return {state_, horizontal_, vertical_, lastDevice_}; }
    void restore(const InputCarry& carried);

    // The one made last that still exists; null when there is none.
    static InputSystem* current() { return Locator<InputSystem>::current(); }

    // --- Readings of this frame ---
    int touchCount() const { return static_cast<int>(state_.touches.size()); }
    const Touch& touch(int i) const { return state_.touches.at(static_cast<std::size_t>(i)); }
    const std::vector<Touch>& touches() const { return state_.touches; }
    Vec2 mousePosition() const { return state_.mousePosition; }
    bool mouseButton(int b) const { return b >= 0 && b < 3 && state_.mouseButtons[b]; }
    bool mouseButtonDown(int b) const { return b >= 0 && b < 3 && state_.mouseButtons[b] && !previousButtons_[b] && !consumed_[b]; }
    bool mouseButtonUp(int b) const { return b >= 0 && b < 3 && !state_.mouseButtons[b] && previousButtons_[b] && !consumed_[b]; }
    bool key(Key k) const;
    bool keyDown(Key k) const;
    bool keyUp(Key k) const;
    // "Horizontal", "Vertical", "Mouse X", "Mouse Y"; unknown names read 0.
    float axis(std::string_view name) const;
    Vec3 acceleration() const { return state_.acceleration; }
    bool hasAccelerometer() const { return state_.hasAccelerometer; }
    // The device of the last frame that had any reading (a touch wins over the mouse events
    // made from it, the stick over keys; only the flying keys, arrows and W/A/S/D, count as
    // keys); the mouse until anything is used.
    InputDevice lastDevice() const { return lastDevice_; }

    // UI layers that take a press or release mark it consumed, so behaviours do not see it.
    void consumeMouseButton(int b) { if (b >= 0 && b < 3) consumed_[b] = true; }
    // The same for a finger the UI follows (a press on a button): this frame, behaviours see
    // the other touches only. touches() keeps every touch, for the UI itself.
    void consumeTouch(int fingerId);
    // The same for a key's press: a key the UI acted on (Escape closing a panel) does not also
    // come down for behaviours this frame.
    void consumeKeyDown(Key k);
    // The touches behaviours see: all but the consumed ones, in order.
    int visibleTouchCount() const;
    const Touch* visibleTouch(int i) const;

    // The mouse pointer: captured for steering, or free for pressing buttons. A behaviour that
    // steers with the mouse's movement asks for the capture in every frame it steers; whatever
    // shows buttons to press (a panel, the pause) asks for the pointer free, and that wins. The
    // window captures the pointer (hidden, unbounded movement, no clicks) after a frame that
    // wants it, and frees it otherwise; the asks of a frame are forgotten at the next poll.
    void requestPointerCapture() { captureAsked_ = true; }
    void requestFreePointer() { freeAsked_ = true; }
    bool pointerCaptureRequested() const { return captureAsked_; }
    bool pointerCaptureWanted() const { return captureAsked_ && !freeAsked_; }
    bool pointerCanBeHeld() const { return source_ && source_->holdsPointer(); }

private:
    bool contains(const std::vector<Key>& keys, Key k) const;
    void smoothAxes(float dt);
    void noteDevice();

    InputSource* source_ = nullptr;
    RawInput state_;
    RawInput spare_;
    std::vector<Key> previousKeys_;
    bool previousButtons_[3] = {false, false, false};
    bool consumed_[3] = {false, false, false};
    // Cleared each poll; keeps its storage, made at the start (as the touch lists are) for the
    // fingers a screen takes.
    static constexpr std::size_t kReservedFingers = 10;
    std::vector<int> consumedFingers_;
    std::vector<Key> consumedKeys_;
    float horizontal_ = 0, vertical_ = 0;
    bool captureAsked_ = false, freeAsked_ = false;
    InputDevice lastDevice_ = InputDevice::Mouse;
    Installed<InputSystem> installed_{this};
};

// Facade for game code; reads the current input system (all zeros when there is none).
namespace Input {
int touchCount();
Touch touch(int i);
Vec2 mousePosition();
bool getMouseButton(int b);
bool getMouseButtonDown(int b);
bool getMouseButtonUp(int b);
bool getKey(Key k);
bool getKeyDown(Key k);
bool getKeyUp(Key k);
float getAxis(std::string_view name);
Vec3 acceleration();
// Whether the device has a tilt sensor (an accelerometer that is open or has sent a reading).
bool hasAccelerometer();
InputDevice lastDevice();
// For this frame (InputSystem::requestPointerCapture, requestFreePointer).
void capturePointer();
void freePointer();
}  // namespace Input

// A source that plays back exact readings frame by frame (tests). When the script runs out,
// nothing is pressed or moved.
class ScriptedInput : public InputSource {
public:
    void push(RawInput frame) { frames_.push_back(std::move(frame)); }
    // The readings used for every frame after the script, e.g. a held tilt.
    void setIdle(RawInput idle) { idle_ = std::move(idle); }
    void read(RawInput& out, float unscaledDeltaTime) override;
    std::size_t remaining() const { return frames_.size() - next_; }
    // Whether the script stands in for a window's mouse, whose pointer can be held.
    void setHoldsPointer(bool holds) { holdsPointer_ = holds; }
    bool holdsPointer() const override { return holdsPointer_; }

private:
    std::vector<RawInput> frames_;
    std::size_t next_ = 0;
    RawInput idle_;
    bool holdsPointer_ = false;
};

}  // namespace engine
