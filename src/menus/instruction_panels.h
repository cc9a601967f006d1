#pragma once
// Two instruction panels shown once: one second after the scene starts the first panel opens
// and the game runs at 0.2 speed; its button restores speed 1 and, a second later, the second
// panel opens at 0.3 speed; its button restores speed 1 and stores "done" = 1, after which
// the panels never come again. The panels' buttons close them in the scene.
//
// `instructions` must be this behaviour's object or one above it: deactivating it when the
// panels are done also ends the routine that would open the first panel.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class instrustions : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    static constexpr float kFirstPanelTimeScale = 0.2f;
    static constexpr float kSecondPanelTimeScale = 0.3f;

    engine::Handle<engine::SceneObject> howtoplay;     // the first panel
    engine::Handle<engine::SceneObject> whattodo;      // the second panel
    engine::Handle<engine::SceneObject> instructions;  // deactivated when the panels were done
    int done = 0;                                      // copy of "done" read at start

protected:
    void onStart() override;

public:
    // Buttons of the two panels.
    void gotit1();
    void gotit2();

    engine::Routine howto();
    engine::Routine howto2();
};

}  // namespace Skyrig
