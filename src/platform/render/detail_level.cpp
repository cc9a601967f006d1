/*
 * Turns field of view, viewport height and distance into a size in pixels, then walks an ordered
 * list of levels to pick a mesh.
 */
#include "platform/render/detail_level.h"

#include <algorithm>
#include <cmath>

namespace engine {

float pixelsPerUnitAtUnitDistance(float fieldOfViewDegrees, int pixelHeight) {
    // The clamp keeps the tangent finite and above zero; 90 degrees on 1080 pixels gives 540
    // pixels per unit.
    const float tanHalf = std::tan(std::clamp(fieldOfViewDegrees, 1.f, 179.f) * 0.5f * kDeg2Rad);
    return 0.5f * static_cast<float>(std::max(pixelHeight, 1)) / tanHalf;
}

float largestScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

float pixelsAt(float size, float distance, float pixelsPerUnit) { return size * pixelsPerUnit / std::max(distance, 1.f); }

std::uint32_t chooseDetail(std::uint32_t full, const std::vector<DetailLevel>& levels, float screenPixels) {
    std::uint32_t mesh = full;
    for (const DetailLevel& level : levels) {
        if (screenPixels > level.belowPixels) break;
        mesh = level.mesh;
    }
    return mesh;
}

}  // namespace engine
