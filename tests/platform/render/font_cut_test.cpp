// The browser build's UI font, cut at build time to the characters the atlas bakes
// (tools/font_cut): it bakes into the very atlas the system's whole font does and lays every
// character out the same, at a small part of the whole font's bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/font_atlas.h"

namespace {

using engine::FontAtlas;

const std::string kCutFont = std::string(SKYRIG_BINARY_DIR) + "/web-font/DejaVuSans.ttf";

std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

TEST(FontCut, BakesTheWholeFontsAtlasAndLaysEveryCharacterOutTheSame) {
    FontAtlas whole, cut;
    if (!whole.load()) GTEST_SKIP() << "the system font is not installed: " << FontAtlas::kSystemFontPath;
    ASSERT_TRUE(cut.load(kCutFont)) << kCutFont;

    ASSERT_EQ(cut.coverageLevels().size(), whole.coverageLevels().size());
    EXPECT_TRUE(cut.coverageLevels().front().texels == whole.coverageLevels().front().texels)
        << "the glyphs bake into other texels";
    EXPECT_FLOAT_EQ(cut.lineHeight(20.f), whole.lineHeight(20.f));

    // Every character the atlas bakes, the gaps between its ranges, and one past them (drawn
    // as '?' by both).
    std::string text;
    for (char32_t c = 0x20; c <= 0xFF; ++c) text += utf8(c);
    text += utf8(0x2603);
    std::vector<FontAtlas::Glyph> a, b;
    whole.layout(text, 32.f, {0, 0}, 0.f, a);
    cut.layout(text, 32.f, {0, 0}, 0.f, b);
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[i].min, a[i].min);
        EXPECT_EQ(b[i].max, a[i].max);
        EXPECT_EQ(b[i].uvMin, a[i].uvMin);
        EXPECT_EQ(b[i].uvMax, a[i].uvMax);
    }
    EXPECT_EQ(cut.measure(text, 32.f), whole.measure(text, 32.f));

    EXPECT_LT(std::filesystem::file_size(kCutFont) * 20, std::filesystem::file_size(FontAtlas::kSystemFontPath));
}

}  // namespace
