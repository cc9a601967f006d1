#pragma once
// Shows or hides everything drawn by the canvas on its own object, without deactivating any
// object under it (so the list built there keeps its entries).
#include "platform/core/behaviour.h"
#include "util/singleton.h"

namespace Skyrig {

class ToggleZephGames : public Singleton<ToggleZephGames> {
public:
    void SetCanvasActive(bool setActive);
};

}  // namespace Skyrig
