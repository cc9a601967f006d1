#pragma once
// The UI font, baked once into an atlas: Latin-1 glyphs of a TrueType font (the system's
// DejaVu Sans) rasterised at one size, and laid out at any size by scaling. Font sizes are em
// sizes, as the UI's Text gives them, in whatever units the caller lays out in. The atlas also
// holds a small block of solid texels, so plain rectangles and text share one texture and one
// draw call. Plain data, no GL, so it can be made on a worker thread while the window opens
// (the renderer uploads the pixels).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class FontAtlas {
public:
    static constexpr const char* kSystemFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr float kBakedEmPixels = 64.f;
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 1024;

    // One glyph of a laid-out text: a quad (y up) and where it lies in the atlas.
    struct Glyph {
        Vec2 min, max;      // layout units, y up
        Vec2 uvMin, uvMax;  // atlas coordinates of the glyph's top left and bottom right (v grows down)
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads and bakes a font file. False, after one error line naming the file, when it is
    // missing or not a font; the atlas then stays unloaded and lays out nothing.
    bool load(const std::string& path = kSystemFontPath);
    bool loaded() const { return loaded_; }

    // The atlas's texels are white; what each holds is the glyphs' coverage, its alpha. One
    // byte a texel, rows from the top (v = 0): a quarter of what RGBA would be to make, keep
    // and upload (the renderer shows it as white with this alpha).
    struct CoverageLevel {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> texels;
    };
    // The whole mipmap chain, the full-size level first, down to 1 x 1; each texel of a
    // smaller level is the rounded mean of a 2 x 2 block above (as mipChain makes for RGBA).
    const std::vector<CoverageLevel>& coverageLevels() const { return coverage_; }
    // A texture coordinate in the middle of the solid block.
    Vec2 solidUv() const;

    // Height of one line at an em size (ascent, descent and line gap of the font).
    float lineHeight(float emSize) const;
    // Width of the widest line and the height of all lines (split at '\n'), at an em size.
    Vec2 measure(std::string_view utf8, float emSize) const;
    // The glyphs of a text whose block (measure's size) has its top left corner at `topLeft`;
    // each line is placed across the block's width by `lineAlign` (0 left, 0.5 centre, 1
    // right). Characters the font lacks are drawn as '?'.
    void layout(std::string_view utf8, float emSize, Vec2 topLeft, float lineAlign, std::vector<Glyph>& out) const;

private:
    // A baked glyph, in baked pixels relative to the pen on the baseline (y down, as baked).
    struct GlyphInfo {
        bool present = false;
        Vec2 offsetMin{0}, offsetMax{0};
        Vec2 uvMin{0}, uvMax{0};
        float advance = 0.f;
    };
    const GlyphInfo& glyphOf(std::uint32_t codepoint) const;
    float lineWidth(std::string_view line, float scale) const;

    bool loaded_ = false;
    std::vector<CoverageLevel> coverage_;
    std::vector<GlyphInfo> glyphs_;  // by code point, 0..255
    float ascent_ = 0.f, descent_ = 0.f, lineGap_ = 0.f;  // baked pixels; descent below 0
};

// Reads a UTF-8 text one code point at a time; malformed bytes read as U+FFFD.
std::uint32_t nextCodepoint(std::string_view text, std::size_t& index);

}  // namespace engine
