#include "game/strip_recycling.h"

#include "platform/core/engine.h"

namespace Skyrig {

// Out of line: it runs once a copy is laid, while the check before it runs every frame.
void recycleOldest(std::vector<engine::Handle<engine::SceneObject>>& copies) {
    if (copies.empty()) return;
    if (auto& oldest = copies.front()) engine::Engine::current().destroy(*oldest);
    copies.erase(copies.begin());
}

}  // namespace Skyrig
