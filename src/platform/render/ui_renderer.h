#pragma once
// Draws a UiBatch over the 3D view: alpha-blended, no depth, one draw call per run of quads
// that share a texture. Owns the font atlas texture and the textures made from sprites (by
// name, made when first drawn, remade when the game sets a new picture for the name, freed
// when unused for a while). Lives with the GL context.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/render/png_file.h"
#include "platform/render/shader_program.h"
#include "platform/render/ui_batch.h"

namespace engine {

class FontAtlas;

class UiRenderer {
public:
    // A sprite texture not drawn for this many frames is freed.
    static constexpr int kSpriteIdleFrames = 300;

    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Shaders, buffers and the atlas texture (left blank when the font did not load).
    bool initialize(const FontAtlas& font);
    // The texture id of a sprite (see sprite_store.h); empty when there is no such sprite.
    std::optional<std::uint32_t> spriteTexture(const std::string& name);
    // Returns the number of draw calls made.
    int draw(const UiBatch& batch, Vec2 screenSize);
    // Counts a frame; frees idle sprite textures.
    void endFrame();

private:
    struct Sprite {
        unsigned texture = 0;
        std::shared_ptr<const PixelImage> source;  // the picture the texture was made from
        std::uint64_t lastUsedFrame = 0;
    };
    unsigned textureFor(std::uint32_t id) const;

    ShaderProgram program_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned atlasTexture_ = 0;
    std::map<std::string, std::uint32_t, std::less<>> spriteIds_;
    std::map<std::uint32_t, Sprite> sprites_;
    std::uint32_t nextSpriteId_ = 1;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
