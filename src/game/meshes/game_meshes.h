#pragma once
// The game's own meshes, by the names its scenes and templates give MeshRenderer:
//   "aircraft1".."aircraft6"  the six aircraft (aircraft_meshes.h)
//   "rocket"                  the rocket (rocket_mesh.h)
//   "traffic", "balloon", "airliner"  the traffic (traffic_meshes.h)
// The engine's renderer knows only simple shapes; the game adds these to its mesh library
// through the game's hooks, and each is made the first time an object draws it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/mesh_data.h"

namespace engine {
class MeshCatalog;
}

namespace Skyrig {

// Empty for a name that is not one of the above.
std::optional<engine::MeshData> gameMesh(std::string_view name);
const std::vector<std::string>& gameMeshNames();
// Adds every one of them to the library, with the traffic's simpler forms.
void registerGameMeshes(engine::MeshCatalog& meshes);
// The simpler forms of the traffic, drawn instead of it far away (detail_level.h).
void addTrafficDetailLevels(engine::MeshCatalog& meshes);

}  // namespace Skyrig
