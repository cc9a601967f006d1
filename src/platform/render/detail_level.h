#pragma once
// Level of detail: an object far enough away that a simpler mesh looks the same on screen is
// drawn with the simpler one. The measure is the object's size in pixels, so the choice
// follows the field of view and the window's height as well as the distance: a level is used
// only where its largest departure from the full mesh stays under about half a pixel.
// Every level of a mesh kind is drawn as one instanced call, like the full mesh.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine {

struct DetailLevel {
    float belowPixels = 0.f;  // used for objects whose on-screen radius is at most this
    std::uint32_t mesh = 0;   // the MeshLibrary's id of the simpler mesh
};

// Pixels per world unit at a distance of one unit, for a vertical field of view of
// `fieldOfViewDegrees` on a viewport `pixelHeight` tall.
float pixelsPerUnitAtUnitDistance(float fieldOfViewDegrees, int pixelHeight);
// The largest scale of a placement's three axes.
float largestScale(const Mat4& model);
// The on-screen size, in pixels, of a length `size` seen from `distance` (at least one unit,
// so nothing at the eye counts as infinitely large).
float pixelsAt(float size, float distance, float pixelsPerUnit);
// The mesh to draw for an object `screenPixels` in radius: the simplest of `levels` (ordered
// from the most detailed) that still allows that size, or `full` when none does.
std::uint32_t chooseDetail(std::uint32_t full, const std::vector<DetailLevel>& levels, float screenPixels);

}  // namespace engine
