#pragma once
// Every mesh the renderer has uploaded, by id: one GPU mesh per mesh name (the engine's
// procedural meshes and those a game adds), made at its first use and kept for the run, and one per distinct terrain grid, shared by every chunk
// made from the same template and freed some frames after the last of them is gone. Lives
// with the GL context (it builds and frees GPU meshes).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/render/detail_level.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/mesh_catalog.h"
#include "platform/render/terrain_mesh.h"

namespace engine {

class MeshLibrary {
public:
    // A terrain mesh no object drew for this many frames is freed.
    static constexpr int kTerrainIdleFrames = 120;
    // A terrain chunk is drawn at half resolution (coarseTerrainMesh) when the largest height
    // it gets wrong (coarseTerrainError) covers at most this many pixels at the chunk's
    // nearest point: a steep wall keeps its full mesh to well beyond the fog's end, gentle
    // ground goes coarse much nearer.
    static constexpr float kCoarseTerrainErrorPixels = 0.5f;

    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // The names the library makes meshes from; a game adds its own here.
    MeshCatalog& catalog() { return catalog_; }
    // The id of a named mesh, made from the catalog at its first use. Empty for a name that is
    // no mesh, after one warning line for that name.
    std::optional<std::uint32_t> named(const std::string& name);
    // The id of the mesh of a terrain grid; equal grids share one. Empty for a grid that makes
    // no triangles.
    std::optional<std::uint32_t> terrain(const TerrainGrid& grid);
    // Marks a terrain mesh as drawn this frame, if `id` still holds the grid of that hash (an
    // idle mesh may have been freed and its id given to another). False when it does not.
    bool touchTerrain(std::uint32_t id, std::uint64_t hash);
    const GpuMesh& get(std::uint32_t id) const { return *slots_[id].mesh; }
    // The simpler forms of a mesh, from the most detailed: for a named mesh those of its
    // catalog entry, for a terrain mesh its half-resolution form (whose belowPixels is
    // kCoarseTerrainErrorPixels, the size of its error rather than of the object); made with
    // the mesh.
    const std::vector<DetailLevel>& detailLevels(std::uint32_t id) const { return slots_[id].levels; }
    // How a mesh is shaded: its catalog entry's surface for a named mesh and its simpler forms,
    // ground for terrain.
    MeshSurface surface(std::uint32_t id) const { return slots_[id].surface; }
    // Counts a frame: terrain meshes idle for kTerrainIdleFrames are freed.
    void endFrame();
    std::size_t meshCount() const;

private:
    struct Slot {
        std::unique_ptr<GpuMesh> mesh;
        bool terrain = false;
        std::uint64_t terrainHash = 0;
        std::uint64_t lastUsedFrame = 0;
        std::vector<DetailLevel> levels;  // their meshes have slots of their own, freed with this one
        MeshSurface surface;
    };
    struct TerrainEntry {
        TerrainGrid grid;  // kept to tell apart grids whose hashes collide
        std::uint32_t id;
    };

    std::uint32_t add(std::unique_ptr<GpuMesh> mesh, bool terrain, std::uint64_t hash, MeshSurface surface);
    void release(std::uint32_t id);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    MeshCatalog catalog_;
    std::map<std::string, std::uint32_t, std::less<>> byName_;
    std::set<std::string, std::less<>> unknownNames_;
    std::multimap<std::uint64_t, TerrainEntry> terrainByHash_;
    std::uint64_t frame_ = 0;
};

// A 64-bit hash of a grid's layout and heights (FNV-1a over their bytes).
std::uint64_t hashTerrainGrid(const TerrainGrid& grid);

}  // namespace engine
