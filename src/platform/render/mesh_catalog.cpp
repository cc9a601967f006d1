/*
 * Looks a mesh name up first in what was added here, then in the engine's procedural set, for its
 * data, simpler forms and shading alike. The three maps are filled independently, so a detail
 * level or surface may be set before its mesh, or for an engine mesh.
 */
#include "platform/render/mesh_catalog.h"

#include <algorithm>

#include "platform/render/procedural_meshes.h"

namespace engine {

void MeshCatalog::addMesh(std::string name, MeshMaker make) { makers_.insert_or_assign(std::move(name), std::move(make)); }

std::optional<MeshData> MeshCatalog::meshData(std::string_view name) const {
    if (auto it = makers_.find(name); it != makers_.end()) return it->second();
    return proceduralMesh(name);
}

void MeshCatalog::addDetailLevel(std::string name, float belowPixels, MeshMaker make) {
    std::vector<DetailMaker>& levels = details_[std::move(name)];
    levels.push_back({belowPixels, std::move(make)});
    // Largest threshold first: 10, 40, 20 become 40, 20, 10. Equal thresholds keep the order they
    // were added in.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const DetailMaker& a, const DetailMaker& b) { return a.belowPixels > b.belowPixels; });
}

std::vector<MeshCatalog::DetailMaker> MeshCatalog::detailLevels(std::string_view name) const {
    // Levels added here replace the engine's list for that name; the two are not merged.
    if (auto it = details_.find(name); it != details_.end()) return it->second;
    // A game's own mesh of an engine name keeps none of the engine's simpler forms.
    if (makers_.count(name)) return {};
    std::vector<DetailMaker> levels;
    for (ProceduralDetail& d : proceduralDetailLevels(name)) levels.push_back({d.belowPixels, std::move(d.make)});
    return levels;
}

void MeshCatalog::setSurface(std::string name, MeshSurface surface) {
    surfaces_.insert_or_assign(std::move(name), surface);
}

MeshSurface MeshCatalog::surface(std::string_view name) const {
    if (auto it = surfaces_.find(name); it != surfaces_.end()) return it->second;
    if (makers_.count(name)) return {};
    return proceduralSurface(name);
}

}  // namespace engine
