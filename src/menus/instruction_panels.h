#pragma once
// Two instruction panels shown once: one second after the scene starts the first panel opens
// and the game is held (time.h: nothing moves, the bar does not drain) until its button lets
// it go and, a second later, the second panel opens and holds it again; its button lets go and
// stores "done" = 1, after which the panels never come again. The panels' buttons close them
// in the scene. A player reading how to fly has not taken the controls yet, so the game waits.
//
// `instructions` must be this behaviour's object or one above it: deactivating it when the
// panels are done also ends the routine that would open the first panel.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class instrustions : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::SceneObject> howtoplay;     // the first panel
    engine::Handle<engine::SceneObject> whattodo;      // the second panel
    engine::Handle<engine::SceneObject> instructions;  // deactivated when the panels were done
    int done = 0;                                      // copy of "done" read at start

protected:
    void onStart() override;
    void onDisable() override;

public:
    // Buttons of the two panels.
    void gotit1();
    void gotit2();

    engine::Routine howto();
    engine::Routine howto2();

    // A panel is up and the game waits for its button.
    bool panelUp() const { return hold_.isSet(); }

private:
    void open(const engine::Handle<engine::SceneObject>& panel);
    void letGo();

    engine::TimeHold hold_;
};

}  // namespace Skyrig
