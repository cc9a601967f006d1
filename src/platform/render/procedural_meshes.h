#pragma once
// The engine's own meshes a MeshRenderer can name, made at load from simple solids (no model
// files):
//   "ring"      a torus of radius 1 round the z axis, so the aircraft flies through along z
//   "box"       a unit cube centred on the origin
//   "rock"      the same cube shaded as ground: bare rock on its sides and top (a crag, a
//               bridge, a ledge, a wall across the way)
//   "sphere"    a sphere of diameter 1
//   "ocean"     a flat 1 x 1 tile on y = 0, facing up (scaled up in the scene)
// A game adds its own to the renderer's MeshLibrary. "heightfield" is not here: its mesh
// comes from the object's height field (terrain_mesh.h).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/mesh_data.h"
#include "platform/render/mesh_surface.h"

namespace engine {

inline constexpr std::string_view kHeightfieldMeshName = "heightfield";

// Empty for a name that is not one of the above.
std::optional<MeshData> proceduralMesh(std::string_view name);
// The simpler forms of an engine mesh, from the most detailed, each with the on-screen radius
// (pixels) it is drawn below; none for most.
struct ProceduralDetail {
    float belowPixels;
    std::function<MeshData()> make;
};
std::vector<ProceduralDetail> proceduralDetailLevels(std::string_view name);
// How an engine mesh is shaded: "rock" as ground, "ring" as a beacon, the rest plain.
MeshSurface proceduralSurface(std::string_view name);
// Every name proceduralMesh knows.
const std::vector<std::string>& proceduralMeshNames();

}  // namespace engine
