#pragma once
// The settings' ghost row: whether a kept best run flies beside the player as a ghost ("ghost":
// 1 on, the default, or 0 off). It sits beside the aircraft menu; when the menu starts it
// switches on the mark of the stored choice (the row's buttons switch the marks when pressed,
// as the other settings' do), and each button stores its choice for the next game and launch.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class GhostSetting : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::SceneObject> GhostON, Ghostoff;  // the marks of "on" and of "off"

protected:
    void onStart() override;

public:
    // Buttons.
    void GhostsON();
    void GhostsOFF();
};

}  // namespace Skyrig
