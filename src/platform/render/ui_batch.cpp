#include "platform/render/ui_batch.h"

namespace engine {

void UiBatch::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

void UiBatch::quad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color, std::uint32_t texture) {
    if (color.a <= 0.f) return;
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (std::size_t i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], {color.r, color.g, color.b, color.a}});
    // Drawn without face culling, so the winding does not matter (a mirrored element shows).
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    if (commands_.empty() || commands_.back().texture != texture)
        commands_.push_back({texture, indices_.size() - 6, 0});
    commands_.back().indexCount += 6;
}

}  // namespace engine
