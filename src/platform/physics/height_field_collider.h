#pragma once
// Ground as a grid of heights, given by code or by the scene. The grid has resolutionX by
// resolutionZ height samples `cellSize` metres apart; sample (0, 0) lies at the object's origin
// (plus `center`) and the grid runs along the object's +x and +z. heights[z * resolutionX + x]
// is the height in metres of sample (x, z), along the object's y. The object's scale scales
// the grid and the heights.
//
// Height fields are static: on a kinematic body they move with it, on a body the simulation
// moves they are left out with a warning. An empty grid is simply not there; a grid whose
// heights do not match its resolution is left out with an error line.
#include <utility>
#include <vector>

#include "platform/physics/collider.h"

namespace engine {

class HeightFieldCollider final : public Collider {
public:
    int resolutionX = 0;   // samples along x (at least 2)
    int resolutionZ = 0;   // samples along z (at least 2)
    float cellSize = 1.f;  // metres between samples
    std::vector<float> heights;

    void setGrid(int samplesX, int samplesZ, float cell, std::vector<float> h) {
        resolutionX = samplesX;
        resolutionZ = samplesZ;
        cellSize = cell;
        heights = std::move(h);
        shapeChanged();
    }
    ColliderShape shape() const override { return ColliderShape::HeightField; }
};

}  // namespace engine
