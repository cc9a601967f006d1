/*
 * Draws a UiBatch with OpenGL and owns the textures it samples: the atlas, made in initialize(),
 * and one for each sprite name in use, made on demand. spriteTexture() hands out the ids that
 * travel in the batch's commands, and draw() turns them back into textures. endFrame() drops
 * sprites that have gone unused for too long, so in a frame the lookups come first, then draw(),
 * then endFrame(). spriteIds_ and sprites_ are two halves of one table, and entries leave both
 * together. GL calls need the context to be current.
 */
#include "platform/render/ui_renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

#include "platform/render/font_atlas.h"
#include "platform/render/gl_buffers.h"
#include "platform/render/mip_chain.h"
#include "platform/render/shader_sources.h"
#include "platform/render/sprite_store.h"

namespace engine {

namespace {

// A texture with its whole mipmap chain given, or none (then sampled without mipmaps).
unsigned makeTexture(const PixelImage& base, const std::vector<PixelImage>& mips) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, base.width, base.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, base.rgba.data());
    // `mips` leaves out the base picture, so its entry 0 is level 1.
    for (std::size_t level = 0; level < mips.size(); ++level)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level + 1), GL_RGBA8, mips[level].width, mips[level].height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, mips[level].rgba.data());
    // With a mipmap filter, GL holds a texture incomplete if a level up to the maximum is absent;
    // this ends the chain at the last one given.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(mips.size()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Text is mostly drawn well below the size it was baked at; mipmaps keep it from shimmering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips.empty() ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
    return t;
}

// The font atlas: white texels with the glyphs' coverage as alpha, uploaded one byte a texel
// (and shown as RGBA by the texture's swizzle) where GL has swizzles; WebGL has none, so there
// it goes up as the RGBA it stands for.
unsigned makeCoverageTexture(const std::vector<FontAtlas::CoverageLevel>& levels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows here are one byte a texel. With GL's default alignment of 4, a row of 5 texels would be
    // read as 8 bytes and the glyphs would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const FontAtlas::CoverageLevel& l = levels[level];
#if defined(__EMSCRIPTEN__)
        // Starting from 255 leaves the colour white, and only the alpha is overwritten: a coverage
        // of 128 becomes 255, 255, 255, 128.
        std::vector<std::uint8_t> rgba(l.texels.size() * 4, 255);
        for (std::size_t i = 0; i < l.texels.size(); ++i) rgba[i * 4 + 3] = l.texels[i];
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, l.width, l.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
#else
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_R8, l.width, l.height, 0, GL_RED, GL_UNSIGNED_BYTE, l.texels.data());
#endif
    }
#if !defined(__EMSCRIPTEN__)
    // A one-channel texture reads as (r, 0, 0, 1); this turns it into (1, 1, 1, r), so one shader
    // serves both kinds of upload.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()) - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Text is mostly drawn well below the size it was baked at; mipmaps keep it from shimmering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    return t;
}
}  // namespace

UiRenderer::UiRenderer() = default;

// GL ignores the name 0, so objects that were not created need no test here.
UiRenderer::~UiRenderer() {
    for (auto& [id, s] : sprites_) glDeleteTextures(1, &s.texture);
    glDeleteTextures(1, &atlasTexture_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// The result tells only whether the shader was built; the buffers and the atlas are made either
// way.
bool UiRenderer::initialize(const FontAtlas& font) {
    bool ok = program_.build("ui", shaders::kUiVertex, shaders::kUiFragment);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records this binding, and each attribute pointer records the vertex buffer
    // bound at the time, so draw() needs to bind only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    if (font.loaded()) {
        atlasTexture_ = makeCoverageTexture(font.coverageLevels());
    } else {
        // Without a font, the atlas is one white texel: plain rectangles still draw.
        atlasTexture_ = makeTexture(PixelImage{1, 1, {255, 255, 255, 255}}, {});
    }
    return ok;
}

std::optional<std::uint32_t> UiRenderer::spriteTexture(const std::string& name) {
    std::shared_ptr<const PixelImage> picture = Sprites::find(name);
    auto idIt = spriteIds_.find(name);
    if (!picture) {
        // The picture is gone from the store, so its texture goes too. If the name comes back, it
        // gets a new id from the counter.
        if (idIt != spriteIds_.end()) {
            glDeleteTextures(1, &sprites_[idIt->second].texture);
            sprites_.erase(idIt->second);
            spriteIds_.erase(idIt);
        }
        return std::nullopt;
    }
    if (idIt == spriteIds_.end()) idIt = spriteIds_.emplace(name, nextSpriteId_++).first;
    Sprite& s = sprites_[idIt->second];
    // Comparing pointers is enough to notice a replaced picture: `source` keeps the old one alive,
    // so a new one cannot turn up at the same address. The id stays the same.
    if (s.source != picture) {
        if (s.texture) glDeleteTextures(1, &s.texture);
        s.texture = makeTexture(*picture, mipChain(*picture));
        s.source = picture;
    }
    s.lastUsedFrame = frame_;
    return idIt->second;
}

unsigned UiRenderer::textureFor(std::uint32_t id) const {
    if (id == UiBatch::kAtlasTexture) return atlasTexture_;
    auto it = sprites_.find(id);
    // An id whose sprite has been dropped draws with the atlas instead of failing.
    return it != sprites_.end() ? it->second.texture : atlasTexture_;
}

int UiRenderer::draw(const UiBatch& batch, Vec2 screenSize) {
    if (batch.commands().empty()) return 0;
    glBindVertexArray(vertexArray_);
    streamToBuffer(GL_ARRAY_BUFFER, vertexBuffer_, batch.vertices().data(), batch.vertices().size() * sizeof(UiVertex));
    // The element buffer is part of the vertex array bound above.
    streamToBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, batch.indices().data(), batch.indices().size() * sizeof(std::uint32_t));

    // Order in the batch alone decides what covers what, so depth is neither tested nor written.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target stays opaque: 0.5 drawn over 1 gives 0.5 + 0.5
    // = 1, where the colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("uScreenSize", screenSize);
    program_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    for (const UiDrawCommand& c : batch.commands()) {
        glBindTexture(GL_TEXTURE_2D, textureFor(c.texture));
        // GL wants the start in bytes: a command that begins at the second quad has firstIndex 6,
        // which is byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       bufferOffset(c.firstIndex * sizeof(std::uint32_t)));
        ++calls;
    }
    glDisable(GL_BLEND);
    // Depth writes must come back on, because glClear obeys this mask too. The depth test and face
    // culling stay off, so a later pass that needs them has to enable them.
    glDepthMask(GL_TRUE);
    return calls;
}

void UiRenderer::endFrame() {
    ++frame_;
    for (auto it = spriteIds_.begin(); it != spriteIds_.end();) {
        Sprite& s = sprites_[it->second];
        // A sprite asked for in the frame just ended is at a difference of 1, as the counter has
        // already moved on.
        if (frame_ - s.lastUsedFrame > static_cast<std::uint64_t>(kSpriteIdleFrames)) {
            glDeleteTextures(1, &s.texture);
            // The id is read from the spriteIds_ entry, so that entry is erased last; its erase
            // also yields the next one to look at.
            sprites_.erase(it->second);
            it = spriteIds_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
