#pragma once
// The P key of the main scene: it presses the pause button while the game runs and the resume
// button while it is paused (both are on screen together, so a key for each button would press
// both at once). A button that is hidden or cannot be pressed (after the game is over) is left
// alone. While paused, the mouse pointer stays free for the buttons.
//
// It sits beside Point, whose pause it follows. Escape is not taken: the game leaves the back
// key to the system.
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
