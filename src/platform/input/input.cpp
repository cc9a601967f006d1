/*
 * Turns each frame's raw device readings into what game code asks for: held keys and buttons,
 * went-down and went-up edges, smoothed axes, and touches without those the UI took. poll() does
 * the work: it saves the last readings, lets the source fill a spare buffer, swaps the two, then
 * works out the axes and the last device. The queries compare the new readings with the saved ones
 * and with the consumed marks, which last until the next poll. The functions in Input forward to
 * the current InputSystem and give resting values when there is none.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace engine {

InputSystem::InputSystem() {
    // Both buffers get room, since they trade places at every poll.
    state_.touches.reserve(kReservedFingers);
    spare_.touches.reserve(kReservedFingers);
    consumedFingers_.reserve(kReservedFingers);
    consumedKeys_.reserve(4);
}
InputSystem::~InputSystem() = default;

void InputSystem::beginFrame() {
    Engine* e = Engine::currentOrNull();
    // Without an engine the step is 0 seconds, so the key axes do not ramp.
    poll(e ? e->time().unscaledDeltaTime : 0.f);
}

void InputSystem::poll(float dt) {
    // Has to come before the swap, while state_ still holds the last frame: the edges are found
    // against these copies. A second poll in the same frame would turn a new press into one
    // already held.
    previousKeys_ = state_.keysHeld;
    for (int b = 0; b < 3; ++b) previousButtons_[b] = state_.mouseButtons[b];
    for (bool& c : consumed_) c = false;
    consumedFingers_.clear();
    consumedKeys_.clear();
    captureAsked_ = freeAsked_ = false;
    // The next readings go into the spare buffer, then the two swap: the lists keep their
    // storage from frame to frame, so a steady frame allocates nothing.
    RawInput& next = spare_;
    next.touches.clear();
    next.keysHeld.clear();
    next.mouseDelta = Vec2(0);
    for (bool& b : next.mouseButtons) b = false;
    next.stick = Vec2(0);
    // Position and tilt carry over, so they hold their last value when the source writes nothing;
    // whatever means a press or a movement starts from zero.
    next.mousePosition = state_.mousePosition;
    next.acceleration = state_.acceleration;
    next.hasAccelerometer = state_.hasAccelerometer;
    if (source_) source_->read(next, dt);
    std::swap(state_, next);
    // Both steps read state_, so they have to follow the swap.
    smoothAxes(dt);
    noteDevice();
}

// The previous keys and buttons are not set here, because the next poll copies them from state_. A
// key held in the carried readings and still held then gives no second press.
void InputSystem::restore(const InputCarry& carried) {
    state_ = carried.last;
    horizontal_ = carried.horizontal;
    vertical_ = carried.vertical;
    lastDevice_ = carried.lastDevice;
}

namespace {
// The keys that fly the aircraft; the others (C to hold the aim, M to mute, F3, Return to press
// a button) are used by mouse and touch players as well.
bool isFlyingKey(Key k) {
    switch (k) {
        case Key::UpArrow: case Key::DownArrow: case Key::LeftArrow: case Key::RightArrow:
        case Key::W: case Key::A: case Key::S: case Key::D: return true;
        default: return false;
    }
}
}  // namespace

void InputSystem::noteDevice() {
    const RawInput& s = state_;
    // For the mouse only movement and buttons count; a new mousePosition alone does not change the
    // device.
    if (!s.touches.empty())
        lastDevice_ = InputDevice::Touch;
    else if (s.stick != Vec2(0))
        lastDevice_ = InputDevice::Gamepad;
    else if (std::any_of(s.keysHeld.begin(), s.keysHeld.end(), isFlyingKey))
        lastDevice_ = InputDevice::Keys;
    else if (s.mouseDelta != Vec2(0) || s.mouseButtons[0] || s.mouseButtons[1] || s.mouseButtons[2])
        lastDevice_ = InputDevice::Mouse;
}

// With a rate of 3 and dt 0.1, a held key takes the axis from 0 to 0.3, 0.6, 0.9 and then 1.
// Turning from 0.9 to a target of -1 starts again from 0, so that frame ends at -0.3, not 0.6.
static float smoothTowards(float value, float target, float dt) {
    if (target != 0.f) {
        if (value != 0.f && (value > 0) != (target > 0)) value = 0.f;  // snap on reversal
        return std::clamp(moveTowards(value, target, InputSystem::kAxisSensitivity * dt), -1.f, 1.f);
    }
    return moveTowards(value, 0.f, InputSystem::kAxisGravity * dt);
}

void InputSystem::smoothAxes(float dt) {
    auto held = [&](Key a, Key b) { return contains(state_.keysHeld, a) || contains(state_.keysHeld, b); };
    // Opposite keys held together give 1 - 1 = 0, so the axis glides back to the middle as if both
    // were up.
    float h = (held(Key::RightArrow, Key::D) ? 1.f : 0.f) - (held(Key::LeftArrow, Key::A) ? 1.f : 0.f);
    float v = (held(Key::UpArrow, Key::W) ? 1.f : 0.f) - (held(Key::DownArrow, Key::S) ? 1.f : 0.f);
    horizontal_ = smoothTowards(horizontal_, h, dt);
    vertical_ = smoothTowards(vertical_, v, dt);
}

bool InputSystem::contains(const std::vector<Key>& keys, Key k) const {
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

void InputSystem::consumeTouch(int fingerId) {
    // A finger taken by several UI layers is stored once.
    if (std::find(consumedFingers_.begin(), consumedFingers_.end(), fingerId) == consumedFingers_.end())
        consumedFingers_.push_back(fingerId);
}

int InputSystem::visibleTouchCount() const {
    int n = 0;
    for (const Touch& t : state_.touches)
        if (std::find(consumedFingers_.begin(), consumedFingers_.end(), t.fingerId) == consumedFingers_.end()) ++n;
    return n;
}

// Counts visible touches only: with fingers 0, 1 and 2 down and 0 consumed, index 0 is finger 1
// and index 2 gives null. The pointer leads into state_.touches, so do not keep it past the next
// poll or restore.
const Touch* InputSystem::visibleTouch(int i) const {
    for (const Touch& t : state_.touches) {
        if (std::find(consumedFingers_.begin(), consumedFingers_.end(), t.fingerId) != consumedFingers_.end()) continue;
        if (i-- == 0) return &t;
    }
    return nullptr;
}

bool InputSystem::key(Key k) const { return contains(state_.keysHeld, k); }
bool InputSystem::keyDown(Key k) const {
    return contains(state_.keysHeld, k) && !contains(previousKeys_, k) && !contains(consumedKeys_, k);
}

// Hides only the press: key() and keyUp() still report the key. A consumed mouse button hides both
// its press and its release.
void InputSystem::consumeKeyDown(Key k) {
    if (!contains(consumedKeys_, k)) consumedKeys_.push_back(k);
}
bool InputSystem::keyUp(Key k) const { return !contains(state_.keysHeld, k) && contains(previousKeys_, k); }

float InputSystem::axis(std::string_view name) const {
    // The stick and the keys add up, and the sum stays within -1..1.
    if (name == "Horizontal") return std::clamp(horizontal_ + state_.stick.x, -1.f, 1.f);
    if (name == "Vertical") return std::clamp(vertical_ + state_.stick.y, -1.f, 1.f);
    // Mouse axes are not clamped: 25 pixels in one frame read 2.5.
    if (name == "Mouse X") return state_.mouseDelta.x * kMouseAxisScale;
    if (name == "Mouse Y") return state_.mouseDelta.y * kMouseAxisScale;
    return 0.f;
}

void ScriptedInput::read(RawInput& out, float) {
    // next_ stops at the end of the script, so remaining() stays at 0 there and idle_ answers each
    // later read.
    const RawInput& src = next_ < frames_.size() ? frames_[next_++] : idle_;
    out = src;  // copy-assignment keeps out's storage when it is large enough
}

namespace Input {
// Behaviours see the touches the UI has not taken (a finger pressing a button does not steer).
int touchCount() {
    const InputSystem* in = InputSystem::current();
    return in ? in->visibleTouchCount() : 0;
}
// A bad index gives a default Touch, which looks like finger 0 in phase Began, so keep i below
// touchCount().
Touch touch(int i) {
    const InputSystem* in = InputSystem::current();
    const Touch* t = in && i >= 0 ? in->visibleTouch(i) : nullptr;
    return t ? *t : Touch{};
}
Vec2 mousePosition() {
    const InputSystem* in = InputSystem::current();
    return in ? in->mousePosition() : Vec2(0);
}
bool getMouseButton(int b) {
    const InputSystem* in = InputSystem::current();
    return in && in->mouseButton(b);
}
bool getMouseButtonDown(int b) {
    const InputSystem* in = InputSystem::current();
    return in && in->mouseButtonDown(b);
}
bool getMouseButtonUp(int b) {
    const InputSystem* in = InputSystem::current();
    return in && in->mouseButtonUp(b);
}
bool getKey(Key k) {
    const InputSystem* in = InputSystem::current();
    return in && in->key(k);
}
bool getKeyDown(Key k) {
    const InputSystem* in = InputSystem::current();
    return in && in->keyDown(k);
}
bool getKeyUp(Key k) {
    const InputSystem* in = InputSystem::current();
    return in && in->keyUp(k);
}
float getAxis(std::string_view name) {
    const InputSystem* in = InputSystem::current();
    return in ? in->axis(name) : 0.f;
}
Vec3 acceleration() {
    const InputSystem* in = InputSystem::current();
    // The same default as RawInput: a device lying flat, not a zero vector.
    return in ? in->acceleration() : Vec3(0, 0, -1);
}
bool hasAccelerometer() {
    const InputSystem* in = InputSystem::current();
    return in && in->hasAccelerometer();
}
InputDevice lastDevice() {
    const InputSystem* in = InputSystem::current();
    return in ? in->lastDevice() : InputDevice::Mouse;
}
void capturePointer() {
    if (InputSystem* in = InputSystem::current()) in->requestPointerCapture();
}
void freePointer() {
    if (InputSystem* in = InputSystem::current()) in->requestFreePointer();
}
}  // namespace Input

}  // namespace engine
