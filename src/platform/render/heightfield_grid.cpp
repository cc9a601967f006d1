#include "platform/render/heightfield_grid.h"

#include "platform/core/scene_object.h"
#include "platform/physics/height_field_collider.h"

namespace engine {

std::optional<TerrainGrid> heightfieldGrid(const SceneObject& object) {
    const HeightFieldCollider* field = object.getComponent<HeightFieldCollider>();
    if (!field || field->heights.empty() || field->resolutionX <= 0 || field->resolutionZ <= 0) return std::nullopt;
    // The collider's grid: sample (0, 0) at its centre offset, running along +x and +z.
    TerrainGrid grid;
    grid.columns = field->resolutionX;
    grid.rows = field->resolutionZ;
    grid.origin = field->center;
    grid.spacing = {field->cellSize, field->cellSize};
    grid.heights = field->heights;
    return grid;
}

}  // namespace engine
