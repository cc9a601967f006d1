#pragma once
// What the player did this frame, as the game reads it: touches, mouse, keys, the standard
// axes and the device's acceleration. Sources fill a RawInput each frame; the input system
// turns it into the frame's InputState (went-down / went-up edges, smoothed axes).
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// Key codes follow the common engine numbering (ASCII for letters and digits).
enum class Key : int {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
    F3 = 284, F11 = 292, LeftAlt = 308, RightAlt = 307,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};       // screen pixels, origin bottom left
    Vec2 deltaPosition{0};  // movement since the previous frame, pixels
    TouchPhase phase = TouchPhase::Began;
};

// One frame of raw device readings, as a source delivers them.
struct RawInput {
    std::vector<Touch> touches;
    Vec2 mousePosition{0};
    Vec2 mouseDelta{0};   // pixels moved this frame
    bool mouseButtons[3] = {false, false, false};  // held: left, right, middle
    std::vector<Key> keysHeld;
    Vec2 stick{0};        // a game controller's left stick, -1..1, y up
    Vec3 acceleration{0, 0, -1};  // in g; a phone lying flat reads (0, 0, -1)
    bool hasAccelerometer = false;
};

// Where the raw readings of each frame come from: the window's devices, a script, a bot.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void read(RawInput& out, float unscaledDeltaTime) = 0;
    // Whether there is a pointer to hold for steering (a window's mouse); scripts and bots
    // have none, so nothing works out whether a panel wants it free.
    virtual bool holdsPointer() const { return false; }
};

}  // namespace engine
