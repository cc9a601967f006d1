/*
 * Bakes a font file into a single-channel coverage atlas with its mipmaps, then measures and lays
 * out UTF-8 text from the stored glyph metrics. load() must succeed first: it fills the glyph
 * table, the vertical metrics and the coverage levels, and sets the flag that measure() and
 * layout() check. Both split text at newlines, decode it with nextCodepoint() and look glyphs up
 * through glyphOf(), so measured widths match the placed quads. Metrics stay in baked pixels and
 * are scaled by the em size over the baked size.
 */
#include "platform/render/font_atlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/core/log.h"

namespace engine {

namespace {
// The solid block: rows below the glyph area, so packing never puts a glyph there.
constexpr int kSolidRows = 4;
// 1020 of the 1024 rows are left for glyphs.
constexpr int kGlyphRows = FontAtlas::kHeight - kSolidRows;
constexpr std::uint32_t kReplacement = '?';
constexpr std::size_t kMinFontBytes = 12;  // an sfnt header
// Baked: printable ASCII and the printable part of Latin-1.
constexpr int kFirstAscii = 32, kAsciiCount = 95, kFirstLatin1 = 160, kLatin1Count = 96;

// The next level down: half the size (rounded down, at least 1), each texel the rounded mean
// of a 2 x 2 block, an odd last row or column averaged with itself.
FontAtlas::CoverageLevel halve(const FontAtlas::CoverageLevel& src) {
    FontAtlas::CoverageLevel dst;
    dst.width = std::max(src.width / 2, 1);
    dst.height = std::max(src.height / 2, 1);
    dst.texels.resize(static_cast<std::size_t>(dst.width) * static_cast<std::size_t>(dst.height));
    auto texel = [&](int x, int y) -> unsigned {
        x = std::min(x, src.width - 1);
        y = std::min(y, src.height - 1);
        return src.texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(src.width) + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < dst.height; ++y)
        for (int x = 0; x < dst.width; ++x) {
            // Adding 2 before dividing by 4 rounds to nearest: texels 255, 255, 0, 0 sum to 510
            // and give 128.
            const unsigned sum = texel(2 * x, 2 * y) + texel(2 * x + 1, 2 * y) + texel(2 * x, 2 * y + 1) + texel(2 * x + 1, 2 * y + 1);
            dst.texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(dst.width) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>((sum + 2) / 4);
        }
    return dst;
}
}  // namespace

// Needs an index below the text's size, and moves it on by at least one byte, so loops over a text
// end. A byte that should continue a sequence but does not is left unread and starts the next
// character. For C3 A9 the lead byte keeps its low five bits, 3, and (3 << 6) | 0x29 gives 0xE9.
std::uint32_t nextCodepoint(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    std::uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3Fu);
    }
    return cp;
}

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

bool FontAtlas::load(const std::string& path) {
    // Cleared first so that a failed reload leaves the atlas unloaded even if an earlier load
    // worked.
    loaded_ = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logError(concat("UI font not found: ", path, " (UI text is not drawn)"));
        return false;
    }
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // stb_truetype trusts its input; only a file that starts like a font is handed to it.
    const int offset = ttf.size() >= kMinFontBytes ? stbtt_GetFontOffsetForIndex(ttf.data(), 0) : -1;
    // A negative offset short-circuits the test, so stbtt_InitFont is not run on data that has no
    // font at index 0.
    if (offset < 0 || stbtt_InitFont(&info, ttf.data(), offset) == 0) {
        logError(concat("UI font is not a TrueType font: ", path, " (UI text is not drawn)"));
        return false;
    }

    std::vector<unsigned char> coverage(static_cast<std::size_t>(kWidth) * kGlyphRows, 0);
    std::vector<stbtt_packedchar> ascii(kAsciiCount), latin1(kLatin1Count);
    stbtt_pack_range ranges[2] = {};
    // STBTT_POINT_SIZE makes the size mean the em rather than ascent to descent, which matches the
    // em scale used for the vertical metrics below.
    ranges[0].font_size = STBTT_POINT_SIZE(kBakedEmPixels);
    ranges[0].first_unicode_codepoint_in_range = kFirstAscii;
    ranges[0].num_chars = kAsciiCount;
    ranges[0].chardata_for_range = ascii.data();
    ranges[1] = ranges[0];
    ranges[1].first_unicode_codepoint_in_range = kFirstLatin1;
    ranges[1].num_chars = kLatin1Count;
    ranges[1].chardata_for_range = latin1.data();
    stbtt_pack_context pack;
    bool packed = stbtt_PackBegin(&pack, coverage.data(), kWidth, kGlyphRows, kWidth, 1, nullptr) != 0;
    if (packed) {
        packed = stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges, 2) != 0;
        // Ends the packing whether or not the ranges fitted, since a successful stbtt_PackBegin
        // holds memory that this frees.
        stbtt_PackEnd(&pack);
    }
    if (!packed) {
        logError(concat("UI font does not fit its atlas: ", path, " (UI text is not drawn)"));
        return false;
    }

    const float scale = stbtt_ScaleForMappingEmToPixels(&info, kBakedEmPixels);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(gap) * scale;

    // Covers codes 0 to 255. The control ranges 0 to 31 and 127 to 159 are not baked, so they stay
    // absent and are drawn as the replacement.
    glyphs_.assign(256, GlyphInfo{});
    auto take = [&](const std::vector<stbtt_packedchar>& chars, int first) {
        for (std::size_t i = 0; i < chars.size(); ++i) {
            const stbtt_packedchar& c = chars[i];
            GlyphInfo& g = glyphs_[static_cast<std::size_t>(first) + i];
            g.present = true;
            g.offsetMin = {c.xoff, c.yoff};
            g.offsetMax = {c.xoff2, c.yoff2};
            // Divides by the full atlas height, not the glyph rows, because the solid rows are
            // added below before the texture is complete.
            g.uvMin = {static_cast<float>(c.x0) / kWidth, static_cast<float>(c.y0) / kHeight};
            g.uvMax = {static_cast<float>(c.x1) / kWidth, static_cast<float>(c.y1) / kHeight};
            g.advance = c.xadvance;
        }
    };
    take(ascii, kFirstAscii);
    take(latin1, kFirstLatin1);

    coverage_.clear();
    // Rows are stored top to bottom, so growing the array appends whole rows at the bottom and
    // leaves the baked glyphs where they are.
    coverage.resize(static_cast<std::size_t>(kWidth) * kHeight, 255);  // the solid rows
    // Halving 1024 x 1024 down to 1 x 1 makes eleven levels in all.
    coverage_.push_back({kWidth, kHeight, std::move(coverage)});
    while (coverage_.back().width > 1 || coverage_.back().height > 1) coverage_.push_back(halve(coverage_.back()));
    loaded_ = true;
    return true;
}

Vec2 FontAtlas::solidUv() const {
    // Row position 1022 has two solid rows on either side, so linear filtering at full size reads
    // no glyph texels.
    return {1.5f / kWidth, (static_cast<float>(kGlyphRows) + kSolidRows * 0.5f) / kHeight};
}

const FontAtlas::GlyphInfo& FontAtlas::glyphOf(std::uint32_t cp) const {
    if (cp < glyphs_.size() && glyphs_[cp].present) return glyphs_[cp];
    // Relies on a loaded table, in which '?' is baked with the ASCII range; measure() and layout()
    // return early when nothing is loaded.
    return glyphs_[kReplacement];
}

float FontAtlas::lineHeight(float emSize) const {
    // Descent is negative, so subtracting it adds its depth to the height.
    return (ascent_ - descent_ + lineGap_) * emSize / kBakedEmPixels;
}

float FontAtlas::lineWidth(std::string_view line, float scale) const {
    float width = 0.f;
    for (std::size_t i = 0; i < line.size();) width += glyphOf(nextCodepoint(line, i)).advance;
    return width * scale;
}

Vec2 FontAtlas::measure(std::string_view text, float emSize) const {
    if (!loaded_ || text.empty() || emSize <= 0.f) return {0.f, 0.f};
    const float scale = emSize / kBakedEmPixels;
    float widest = 0.f;
    int lines = 0;
    // The test is <= so that a trailing newline counts as a further, empty line: "a\n" measures
    // two lines high.
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, lineWidth(text.substr(start, end - start), scale));
        start = end + 1;
    }
    return {widest, static_cast<float>(lines) * lineHeight(emSize)};
}

// Appends to the output without clearing it, so several texts can share one list.
void FontAtlas::layout(std::string_view text, float emSize, Vec2 topLeft, float lineAlign, std::vector<Glyph>& out) const {
    if (!loaded_ || text.empty() || emSize <= 0.f) return;
    const float scale = emSize / kBakedEmPixels;
    const float blockWidth = measure(text, emSize).x;
    // The block's top is the ascent line, so the first baseline lies one scaled ascent below it.
    float baseline = topLeft.y - ascent_ * scale;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        float pen = topLeft.x + (blockWidth - lineWidth(line, scale)) * lineAlign;
        for (std::size_t i = 0; i < line.size();) {
            const GlyphInfo& g = glyphOf(nextCodepoint(line, i));
            // A glyph with no area gets no quad, but the pen still advances past it.
            if (g.offsetMax.x > g.offsetMin.x && g.offsetMax.y > g.offsetMin.y) {
                // Baked offsets grow downwards from the baseline; the layout's y grows up.
                out.push_back({{pen + g.offsetMin.x * scale, baseline - g.offsetMax.y * scale},
                               {pen + g.offsetMax.x * scale, baseline - g.offsetMin.y * scale},
                               g.uvMin,
                               g.uvMax});
            }
            pen += g.advance * scale;
        }
        baseline -= lineHeight(emSize);
        start = end + 1;
    }
}

}  // namespace engine
