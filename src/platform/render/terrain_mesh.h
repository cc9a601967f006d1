#pragma once
// The "heightfield" mesh: terrain from a grid of heights (the same data as the object's
// height-field collider), coloured by height: sand at the shore, grass, rock, snow on the
// tops, and rock on steep slopes whatever the height.
#include <vector>

#include "platform/render/mesh_data.h"

namespace engine {

struct TerrainGrid {
    int columns = 0;             // samples along x
    int rows = 0;                // samples along z
    Vec3 origin{0};              // local position of sample (0, 0) at height 0
    Vec2 spacing{1};             // distance between neighbouring samples along x and z
    std::vector<float> heights;  // rows * columns local heights, row by row (z), x inside a row
};

// Empty unless there are at least 2 x 2 samples and exactly rows * columns heights.
MeshData terrainMesh(const TerrainGrid& grid);
// The same ground at half the resolution, for chunks seen from afar: the same vertices, with
// triangles over every other sample inside and over every sample along the four edges, so it
// meets a full-resolution neighbour without a crack. Empty unless both sample counts are odd
// and at least 3.
MeshData coarseTerrainMesh(const TerrainGrid& grid);
// How far (local height units) the half-resolution form departs from the grid: the largest
// difference between a sample it leaves out and its surface there. 0 for a grid without one.
float coarseTerrainError(const TerrainGrid& grid);
// The shade of the ground at a local height, with `steepness` 0 (flat) to 1 (vertical).
Vec3 terrainShade(float height, float steepness);

}  // namespace engine
