#pragma once
// The six aircraft of the menu, "aircraft1" .. "aircraft6", made from simple solids at load.
// Each has its own silhouette (trainer, jet, biplane, twin, glider, flying wing) and accent
// colour; the body takes the MeshRenderer's colour and the wings its secondary colour.
// Nose along +z, up +y, about 4 units long and 4 to 7 across.
#include <optional>

#include "platform/render/mesh_data.h"

namespace Skyrig {

inline constexpr int kAircraftMeshCount = 6;

// number 1..6; empty for any other.
std::optional<engine::MeshData> aircraftMesh(int number);

}  // namespace Skyrig
