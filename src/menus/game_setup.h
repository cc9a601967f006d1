#pragma once
// The game set-up of the main scene. It sits on the aircraft's object beside the game
// controller Point and, when "main" starts, turns the menu's choices (the static fields of
// Selectionmnu) into this game: the chosen aircraft switched on with its thrust and its time
// per ring, the control settings written into the SkyrigController, the master volume. It
// also sends the analytics start event of the game.
//
// showads asks for an interstitial on every second call, counted over the whole process.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/process_wide.h"
#include "platform/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class loadSelection : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    // One row per aircraft 1..6.
    struct Aircraft {
        float thrust;
        float addtime;  // seconds per ring
    };
    static constexpr Aircraft Aircrafts[6] = {{1561.f, 6.1f}, {1761.f, 5.9f}, {2561.f, 5.8f},
                                              {3061.f, 5.2f}, {3161.f, 4.7f}, {2061.f, 5.8f}};

    engine::Handle<engine::SceneObject> first, second, third, forth, Fifth, Sixth;  // the six aircraft
    engine::Handle<engine::SceneObject> plane;  // carries Flight
    engine::Handle<engine::SceneObject> touch;  // not used here
    engine::Handle<engine::SceneObject> Skyrigcontroller;  // carries the SkyrigController
    engine::Handle<engine::SceneObject> joystick;  // not used here
    // showads calls plus one, over the process.
    static inline engine::ProcessWide<int> loadCount{"Skyrig::loadSelection::loadCount", 1};
    int planeImport = 0;
    int Controllersimport = 0;
    int Muteimporter = 0;
    int invertctr = 0;
    int tiltctr = 0;

protected:
    void onStart() override;

public:
    // Button: an interstitial on calls 2, 4, 6 ... of the process.
    void showads();

private:
    engine::SceneObject* aircraftObject(int number) const;
};

}  // namespace Skyrig
