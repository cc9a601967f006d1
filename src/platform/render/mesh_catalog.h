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
#include <vector>

#include "platform/render/mesh_data.h"
#include "platform/render/mesh_surface.h"

namespace engine {

class MeshCatalog {
public:
    using MeshMaker = std::function<MeshData()>;
    // A simpler form of a named mesh, drawn instead of it for objects whose bounds cover at
    // most `belowPixels` pixels of radius on screen (detail_level.h).
    struct DetailMaker {
        float belowPixels = 0.f;
        MeshMaker make;
    };

    // Adds a mesh by name, made by `make` when it is first needed; it goes before an engine
    // mesh of the same name.
    void addMesh(std::string name, MeshMaker make);
    // The mesh data of a name, from the added meshes or the engine's; made anew at each call.
    std::optional<MeshData> meshData(std::string_view name) const;
    // Adds a simpler form of the mesh `name`; forms of one name may come in any order.
    void addDetailLevel(std::string name, float belowPixels, MeshMaker make);
    // The simpler forms of a name, from the most detailed: those added here for a mesh added
    // here, the engine's own for an engine mesh.
    std::vector<DetailMaker> detailLevels(std::string_view name) const;
    // How a name's mesh is shaded (its simpler forms alike): as set here, else the engine's
    // own for an engine mesh that no game replaced, else plain.
    void setSurface(std::string name, MeshSurface surface);
    MeshSurface surface(std::string_view name) const;

private:
    std::map<std::string, MeshMaker, std::less<>> makers_;
    std::map<std::string, std::vector<DetailMaker>, std::less<>> details_;
    std::map<std::string, MeshSurface, std::less<>> surfaces_;
};

}  // namespace engine
