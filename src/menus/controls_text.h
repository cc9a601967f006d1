#pragma once
// A text that names the controls of the device the player is using: the label shows the
// mouse, touch, keys or gamepad wording, and changes as soon as the player picks up another
// device. A wording left empty in the scene falls back to the mouse's.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class ControlsText : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::Text> label;  // the text on this object when not set
    std::string mouse;
    std::string touch;
    std::string keys;
    std::string gamepad;

protected:
    void onStart() override;
    void onFrame() override;

private:
    void show();
};

}  // namespace Skyrig
