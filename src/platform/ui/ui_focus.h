#pragma once
// Keyboard and game-controller focus for the canvases' buttons, as desktop players expect:
// the arrow keys (a controller's d-pad reads as them) move a visible focus to the nearest
// button in that direction, Return or Space (a controller's A) presses the focused one.
//
// Only buttons a pointer could press now take the focus: usable, marked focusable, and the
// topmost thing at their centre, so a lock cover or an open panel keeps the focus off what
// lies beneath it. The first arrow press focuses the button nearest the top left. A mouse
// press or a touch ends the keyboard focus (the pointer is in charge again); the focus is also
// dropped when its button goes away or cannot be pressed any more. Keys are only read, never
// taken: behaviours still see them - but for Escape (a phone's Back, a controller's B) when it
// closes a panel: it presses the topmost button marked `cancel` that a press could reach (the
// panel's DONE, GOT IT or X), and that press of Escape is the UI's alone, so a game that pauses
// on Escape does not also pause. With no such button up, behaviours see Escape as ever.
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class Button;
class UiSystem;

class UiFocus {
public:
    // A candidate this far off the direction's axis counts as this much farther along it.
    static constexpr float kSidewaysWeight = 2.f;

    // Reads this frame's keys against the UI as last laid out; called by the UI system after
    // the pointer's press is handled.
    void update(UiSystem& ui);
    Button* focused() const { return focused_.get(); }
    void clear() { focused_ = nullptr; }
    // Moves the focus one step: dx, dy in -1..1 (screen axes, y up). Public for tests.
    void move(UiSystem& ui, Vec2 direction);
    // Whether any button could take the focus now: a panel or a menu is up. The buttons that
    // sit on the flight's own display (pause, skip) are not focusable, so they do not count.
    static bool anyReachable(const UiSystem& ui);
    // The topmost cancel button a press could reach now; null when no panel is up to close.
    static Button* cancelButton(const UiSystem& ui);

private:
    Handle<Button> focused_;
};

}  // namespace engine
