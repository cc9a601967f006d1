#pragma once
// The user interface of one frame as coloured, textured quads in screen pixels (origin bottom
// left, y up), in draw order. Quads in a row that use the same texture make one command, so
// a screen of rectangles and text from the font atlas is a single draw call.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine {

struct UiVertex {
    Vec2 position{0};
    Vec2 uv{0};
    Vec4 color{1};
};

struct UiDrawCommand {
    std::uint32_t texture = 0;  // UiBatch::kAtlasTexture or a sprite's id
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
};

class UiBatch {
public:
    // The font atlas, which also has the solid texels that plain rectangles use.
    static constexpr std::uint32_t kAtlasTexture = 0;

    void clear();
    // Corners and texture coordinates in the order bottom left, top left, top right, bottom
    // right. A quad whose colour is fully transparent adds nothing.
    void quad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color, std::uint32_t texture);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }

private:
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
};

}  // namespace engine
