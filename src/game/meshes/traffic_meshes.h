#pragma once
// The traffic in the flight band, made from simple solids at load, nose along +z: an airship
// 8 long ("traffic"), a hot-air balloon ("balloon", basket at the origin, envelope above) and
// an airliner 9 long ("airliner"). Bodies take the MeshRenderer's colour, fins, wings and the
// balloon's skirt its secondary one.
#include "platform/render/mesh_data.h"

namespace Skyrig {

// The round parts take `sides` round their axis (and the airship's envelope `stacks` along
// it); the defaults are the full meshes, fewer make their simpler forms for far traffic.
engine::MeshData airshipMesh(int sides = 20, int stacks = 12);
engine::MeshData balloonMesh(int sides = 16);
engine::MeshData airlinerMesh(int sides = 16);

}  // namespace Skyrig
