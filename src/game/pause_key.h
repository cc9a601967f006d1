#pragma once
// The P and Escape keys of the main scene: each presses the pause button while the game runs and
// the resume button while it is paused (both are on screen together, so a key for each button
// would press both at once). A button that is hidden or cannot be pressed (after the game is
// over) is left alone. While paused, the mouse pointer stays free for the buttons.
//
// In flight the window holds the pointer, so the pause button cannot be reached with it:
// Escape is the desktop's way out (a phone's Back and a controller's B read as Escape too). An
// Escape that closes an open panel is the panel's (ui_focus.h), and pauses nothing.
//
// It sits beside Point, whose pause it follows.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/ui/button.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class PauseKey : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::Button> pauseButton;
    engine::Handle<engine::Button> resumeButton;

protected:
    void onFrame() override;

private:
    // The button P presses now; null when there is none to press.
    engine::Button* buttonThatApplies() const;
};

}  // namespace Skyrig
