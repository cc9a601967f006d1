#pragma once
// The "heightfield" mesh: terrain from a grid of heights (the same data as the object's
// height-field collider). Its vertices carry the ground's cover by height (sand at the
// shore, grass, forest, heath, scree, snow on the tops), varied in broad patches, and how much
// of the sky each point sees, so that the foot of a wall and the floor of a gorge lie in their
// own shade. Bare rock on steep faces is the renderer's (mesh_surface.h): drawn where the
// slope is, it keeps a sharp, ragged edge between vertices.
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
// The ground's cover at a local height, before the broad patches vary it.
Vec3 terrainCover(float height);
// The colour of bare rock, before a chunk's tint: the ground shader's and the "rock" mesh's.
inline const Vec3 kBareRock{0.66f, 0.61f, 0.55f};
// How much of the sky the sample (x, z) sees, 0 (none) to 1 (an open plain): the mean over
// eight directions of 1 - sin(the elevation of the highest ground within kOpennessReach, in
// the grid's own units). Ground outside the grid counts as no higher than the sample.
inline constexpr float kOpennessReach = 160.f;
float terrainOpenness(const TerrainGrid& grid, int x, int z);

}  // namespace engine
