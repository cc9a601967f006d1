#pragma once
// The rocket the rocket script fires: 2.2 long, nose along +z, four fins, made from simple
// solids at load. The body takes the MeshRenderer's colour, nose and fins its secondary one.
#include "platform/render/mesh_data.h"

namespace Skyrig {

engine::MeshData rocketMesh();

}  // namespace Skyrig
