#pragma once
// Follows the one press the UI holds, from the input system's touches and left mouse button.
// A press begins with the first touch that began this frame or, failing one, with the left
// button going down; it is then followed by its own finger (or by the button) until that
// finger ends or is cancelled (or the button goes up). A phone's window reports a touch as a
// press of the left button too; following a single press keeps that from counting twice.
#include "platform/core/math.h"

namespace engine {

class InputSystem;

struct PointerFrame {
    bool began = false;      // a new press this frame (only when none is followed)
    bool held = false;       // the followed press goes on
    bool ended = false;      // the followed press was released
    bool cancelled = false;  // the followed press ended without a release (touch cancelled, lost)
    Vec2 position{0.f};      // pixels, origin bottom left
};

class PointerTracker {
public:
    // Reads this frame's input. A press that began is followed only if follow() is called
    // in the same frame (the UI follows the presses it takes, and leaves the rest alone).
    PointerFrame read(const InputSystem& input);
    void follow();
    void stop() { source_ = Source::None; }
    bool following() const { return source_ != Source::None; }
    // The finger followed, when the press being followed is a touch.
    bool followingTouch() const { return source_ == Source::Touch; }
    int fingerId() const { return fingerId_; }

private:
    enum class Source { None, Touch, Mouse };
    Source source_ = Source::None;
    Source candidate_ = Source::None;
    int fingerId_ = 0;
    int candidateFinger_ = 0;
};

}  // namespace engine
