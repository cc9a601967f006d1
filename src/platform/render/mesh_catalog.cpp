#include "platform/render/mesh_catalog.h"

#include "platform/render/procedural_meshes.h"

namespace engine {

void MeshCatalog::addMesh(std::string name, MeshMaker make) { makers_.insert_or_assign(std::move(name), std::move(make)); }

std::optional<MeshData> MeshCatalog::meshData(std::string_view name) const {
    if (auto it = makers_.find(name); it != makers_.end()) return it->second();
    return proceduralMesh(name);
}

}  // namespace engine
