#pragma once
// The traffic in the flight band, made from simple solids at load, nose along +z: an airship
// 8 long ("traffic"), a hot-air balloon ("balloon", basket at the origin, envelope above) and
// an airliner 9 long ("airliner"). Bodies take the MeshRenderer's colour, fins, wings and the
// balloon's skirt its secondary one.
#include "platform/render/mesh_data.h"

namespace Skyrig {

engine::MeshData airshipMesh();
engine::MeshData balloonMesh();
engine::MeshData airlinerMesh();

}  // namespace Skyrig
