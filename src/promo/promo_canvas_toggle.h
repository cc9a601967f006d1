#pragma once
// Shows or hides everything drawn by the canvas on its own object, without deactivating any
// object under it (so the list built there keeps its entries).
#include "platform/core/behaviour.h"
#include "util/singleton.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class ToggleZephGames : public Singleton<ToggleZephGames> {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    void SetCanvasActive(bool setActive);
};

}  // namespace Skyrig
