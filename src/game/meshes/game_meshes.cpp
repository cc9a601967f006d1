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
    addTrafficDetailLevels(meshes);
}

void addTrafficDetailLevels(engine::MeshCatalog& meshes) {
    // Traffic is mostly seen far off, a few pixels across. A chord over an angle a sags
    // r * (1 - cos(a / 2)); a level is used while its largest sag, as a part of the mesh's
    // radius R, stays under about half a pixel.
    // The airship (R 4.3; its sides go round the vertical, through its 4 long, in fours so
    // that nose and tail stay samples): 12 sides sag 0.136 (0.031 R), up to 16 pixels; 8
    // sides 0.30 (0.069 R), up to 7.
    meshes.addDetailLevel("traffic", 16.f, [] { return airshipMesh(12, 8); });
    meshes.addDetailLevel("traffic", 7.f, [] { return airshipMesh(8, 6); });
    // The balloon (R 4.4): 8 sides sag 0.13 of its 1.7 wide envelope (0.029 R), up to 17.
    meshes.addDetailLevel("balloon", 16.f, [] { return balloonMesh(8); });
    // The airliner (R 4.9): 8 sides sag 0.046 of its 0.6 body, the engines' 6 sides 0.047
    // of their 0.35 (0.0096 R), up to 52.
    meshes.addDetailLevel("airliner", 48.f, [] { return airlinerMesh(8); });
}

}  // namespace Skyrig
