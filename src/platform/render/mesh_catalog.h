#pragma once
// The meshes a MeshRenderer can name, as data: the engine's procedural meshes and those a game
// adds by name. No GL here, so the game can hand over its meshes from code that headless runs
// link too; the MeshLibrary makes GPU meshes from it. Meshes are added before the first frame
// that draws them.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/mesh_data.h"

namespace engine {

class MeshCatalog {
public:
    using MeshMaker = std::function<MeshData()>;

    // Adds a mesh by name, made by `make` when it is first needed; it goes before an engine
    // mesh of the same name.
    void addMesh(std::string name, MeshMaker make);
    // The mesh data of a name, from the added meshes or the engine's; made anew at each call.
    std::optional<MeshData> meshData(std::string_view name) const;

private:
    std::map<std::string, MeshMaker, std::less<>> makers_;
};

}  // namespace engine
