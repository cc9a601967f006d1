/*
 * Keeps GPU meshes in slots addressed by id, made on first request and shared after that. Named
 * meshes are cached by name and stay; terrain meshes are cached by a hash of their grid and
 * dropped once terrain() or touchTerrain() has not marked them used for long enough. endFrame()
 * advances the frame counter those marks are measured against.
 */
#include "platform/render/mesh_library.h"

#include <cstring>

#include "platform/core/log.h"

namespace engine {

namespace {
// The state h carries over between calls, so fields hashed in turn act as one byte stream and
// their order matters.
void hashBytes(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

// Settles hash collisions: a mesh is shared only when the grids themselves are equal.
bool sameGrid(const TerrainGrid& a, const TerrainGrid& b) {
    return a.columns == b.columns && a.rows == b.rows && a.origin == b.origin && a.spacing == b.spacing &&
           a.heights == b.heights;
}
}  // namespace

std::uint64_t hashTerrainGrid(const TerrainGrid& g) {
    std::uint64_t h = 14695981039346656037ull;
    hashBytes(h, &g.columns, sizeof g.columns);
    hashBytes(h, &g.rows, sizeof g.rows);
    hashBytes(h, &g.origin, sizeof g.origin);
    hashBytes(h, &g.spacing, sizeof g.spacing);
    hashBytes(h, g.heights.data(), g.heights.size() * sizeof(float));
    return h;
}

MeshLibrary::MeshLibrary() = default;
MeshLibrary::~MeshLibrary() = default;

std::uint32_t MeshLibrary::add(std::unique_ptr<GpuMesh> mesh, bool terrain, std::uint64_t hash, MeshSurface surface) {
    // Creation counts as a use, so a new terrain mesh starts its idle time from now. Freed ids are
    // handed out again, which is why touchTerrain() also compares the hash.
    Slot slot{std::move(mesh), terrain, hash, frame_, {}, surface};
    if (!freeSlots_.empty()) {
        std::uint32_t id = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[id] = std::move(slot);
        return id;
    }
    slots_.push_back(std::move(slot));
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

std::optional<std::uint32_t> MeshLibrary::named(const std::string& name) {
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    // A failed name is remembered, so the warning comes once and the catalog is not asked again,
    // even if the name is added later.
    if (unknownNames_.count(name)) return std::nullopt;
    std::optional<MeshData> data = catalog_.meshData(name);
    if (!data) {
        logWarning(concat("no mesh is called \"", name, "\"; objects that name it are not drawn"));
        unknownNames_.insert(name);
        return std::nullopt;
    }
    const MeshSurface surface = catalog_.surface(name);
    std::uint32_t id = add(std::make_unique<GpuMesh>(*data), false, 0, surface);
    byName_.emplace(name, id);
    for (const MeshCatalog::DetailMaker& level : catalog_.detailLevels(name)) {
        const std::uint32_t simpler = add(std::make_unique<GpuMesh>(level.make()), false, 0, surface);
        // The slot is looked up afresh because add() may have grown slots_ and moved its elements.
        slots_[id].levels.push_back({level.belowPixels, simpler});
    }
    return id;
}

std::optional<std::uint32_t> MeshLibrary::terrain(const TerrainGrid& grid) {
    const std::uint64_t hash = hashTerrainGrid(grid);
    auto [lo, hi] = terrainByHash_.equal_range(hash);
    for (auto it = lo; it != hi; ++it) {
        if (sameGrid(it->second.grid, grid)) {
            slots_[it->second.id].lastUsedFrame = frame_;
            return it->second.id;
        }
    }
    MeshData data = terrainMesh(grid);
    if (data.indices.empty()) return std::nullopt;
    const MeshSurface ground{MeshSurface::Kind::Ground};
    std::uint32_t id = add(std::make_unique<GpuMesh>(data), true, hash, ground);
    terrainByHash_.emplace(hash, TerrainEntry{grid, id});
    MeshData coarse = coarseTerrainMesh(grid);
    if (!coarse.indices.empty()) {
        // The coarse form is not marked as terrain and has no entry in terrainByHash_; it lives
        // until release() of the full mesh takes it along.
        const std::uint32_t simpler = add(std::make_unique<GpuMesh>(coarse), false, 0, ground);
        slots_[id].levels.push_back({kCoarseTerrainErrorPixels, simpler});
    }
    return id;
}

bool MeshLibrary::touchTerrain(std::uint32_t id, std::uint64_t hash) {
    if (id >= slots_.size() || !slots_[id].mesh || !slots_[id].terrain || slots_[id].terrainHash != hash) return false;
    slots_[id].lastUsedFrame = frame_;
    return true;
}

void MeshLibrary::endFrame() {
    ++frame_;
    for (auto it = terrainByHash_.begin(); it != terrainByHash_.end();) {
        Slot& slot = slots_[it->second.id];
        // With a limit of 3, a mesh last used in frame 10 stays while frame_ is 13 and goes when
        // it becomes 14.
        if (frame_ - slot.lastUsedFrame > static_cast<std::uint64_t>(kTerrainIdleFrames)) {
            release(it->second.id);
            it = terrainByHash_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshLibrary::release(std::uint32_t id) {
    // The levels are moved out first, since resetting the slot would lose their ids.
    const std::vector<DetailLevel> levels = std::move(slots_[id].levels);
    slots_[id] = Slot{};
    freeSlots_.push_back(id);
    for (const DetailLevel& level : levels) release(level.mesh);
}

std::size_t MeshLibrary::meshCount() const { return slots_.size() - freeSlots_.size(); }

}  // namespace engine
