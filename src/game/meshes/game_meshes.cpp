#include "game/meshes/game_meshes.h"

#include "game/meshes/aircraft_meshes.h"
#include "game/meshes/rocket_mesh.h"
#include "game/meshes/traffic_meshes.h"
#include "platform/render/mesh_catalog.h"

namespace Skyrig {

std::optional<engine::MeshData> gameMesh(std::string_view name) {
    for (int n = 1; n <= kAircraftMeshCount; ++n)
        if (name == "aircraft" + std::to_string(n)) return aircraftMesh(n);
    if (name == "rocket") return rocketMesh();
    if (name == "traffic") return airshipMesh();
    if (name == "balloon") return balloonMesh();
    if (name == "airliner") return airlinerMesh();
    return std::nullopt;
}

const std::vector<std::string>& gameMeshNames() {
    static const std::vector<std::string> names = {"aircraft1", "aircraft2", "aircraft3", "aircraft4", "aircraft5",
                                                   "aircraft6", "rocket",    "traffic",   "balloon",   "airliner"};
    return names;
}

void registerGameMeshes(engine::MeshCatalog& meshes) {
    for (const std::string& name : gameMeshNames())
        meshes.addMesh(name, [name] { return *gameMesh(name); });
}

}  // namespace Skyrig
