#pragma once
// The store-page prompt `Hey`, shown when its scene starts as long as the tutorial is done
// (the menu's copy of "tut") and the player has neither opened the store page nor declined
// the prompt twice in one run of the game ("open" stays 0). One decline is forgotten when the
// process ends; the second of one process stores "open" = 1 for good.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/process_wide.h"
#include "platform/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class heyon : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::SceneObject> Hey;  // the prompt panel
    int opened = 0;                           // copy of "open" read at start
    // `no` presses in this process.
    static inline engine::ProcessWide<int> cancelled{"Skyrig::heyon::cancelled", 0};

protected:
    void onStart() override;

public:
    // The prompt's decline button (the scene closes the panel).
    void no();
};

}  // namespace Skyrig
