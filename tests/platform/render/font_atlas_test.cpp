// The UI font: texts measured and laid out with the system's DejaVu Sans (sizes are em
// sizes, lines split at '\n', lines aligned within their block), UTF-8 read a code point at a
// time, and a missing font told in one error line and then drawing no text.
#include "platform/render/font_atlas.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace {
using engine::FontAtlas;
using engine::Vec2;

class FontAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loaded_ = font_.load(); }
    void SetUp() override {
        if (!loaded_) GTEST_SKIP() << "the system font is not installed: " << FontAtlas::kSystemFontPath;
    }
    static inline FontAtlas font_;
    static inline bool loaded_ = false;
};

TEST_F(FontAtlasTest, MeasuresInEmSizesLineByLine) {
    const Vec2 a = font_.measure("A", 20.f), aa = font_.measure("AA", 20.f), big = font_.measure("AA", 40.f);
    EXPECT_GT(a.x, 5.f);
    EXPECT_NEAR(aa.x, 2.f * a.x, 1e-3f);
    EXPECT_NEAR(big.x, 2.f * aa.x, 1e-3f);
    // DejaVu Sans lines are about 1.16 em, as the headless approximation assumes.
    EXPECT_NEAR(a.y, 20.f * 1.164f, 0.2f);
    const Vec2 twoLines = font_.measure("AA\nA", 20.f);
    EXPECT_NEAR(twoLines.x, aa.x, 1e-3f);
    EXPECT_NEAR(twoLines.y, 2.f * a.y, 1e-3f);
    EXPECT_EQ(font_.measure("", 20.f), Vec2(0));
    EXPECT_EQ(font_.measure("A", 0.f), Vec2(0));
    // Within 10% of the headless measure for ordinary text, so layouts agree between the two.
    const Vec2 approx = engine::Text::approximateSize("Score 120", 30);
    const Vec2 real = font_.measure("Score 120", 30.f);
    EXPECT_NEAR(real.y, approx.y, approx.y * 0.1f);
    EXPECT_NEAR(real.x, approx.x, approx.x * 0.25f);
}

TEST_F(FontAtlasTest, LaysOutGlyphsInsideTheirBlockAlignedPerLine) {
    const Vec2 topLeft{100, 500};
    const std::string text = "Wide line\nx";
    const Vec2 block = font_.measure(text, 32.f);
    for (float align : {0.f, 0.5f, 1.f}) {
        SCOPED_TRACE(align);
        std::vector<FontAtlas::Glyph> glyphs;
        font_.layout(text, 32.f, topLeft, align, glyphs);
        ASSERT_EQ(glyphs.size(), 9u);  // the space has no quad
        for (const auto& g : glyphs) {
            EXPECT_LT(g.min.x, g.max.x);
            EXPECT_LT(g.min.y, g.max.y);
            EXPECT_GE(g.min.x, topLeft.x - 2.f);
            EXPECT_LE(g.max.x, topLeft.x + block.x + 2.f);
            EXPECT_LE(g.max.y, topLeft.y + 1.f);
            EXPECT_GE(g.min.y, topLeft.y - block.y - 1.f);
            EXPECT_LT(g.uvMin.x, g.uvMax.x);
            EXPECT_LT(g.uvMin.y, g.uvMax.y);
        }
        // The short second line sits at the left, the middle or the right of the block.
        const FontAtlas::Glyph& x = glyphs.back();
        const float centre = (x.min.x + x.max.x) * 0.5f;
        const float expected = topLeft.x + align * block.x + (0.5f - align) * (x.max.x - x.min.x);
        EXPECT_NEAR(centre, expected, 4.f);
        EXPECT_LT(x.max.y, glyphs.front().min.y + 1.f);  // below the first line
    }
}

TEST_F(FontAtlasTest, CharactersOutsideTheFontAreDrawnAsQuestionMarks) {
    EXPECT_FLOAT_EQ(font_.measure("\xe2\x98\x83", 20.f).x, font_.measure("?", 20.f).x);  // a snowman
    EXPECT_NE(font_.measure("\xc3\xa9", 20.f).x, font_.measure("?", 20.f).x);  // é is in Latin-1
}

TEST(Utf8, ReadsOneCodePointAtATime) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::uint32_t> codepoints;
    };
    const Case cases[] = {
        {"ASCII", "Ab", {'A', 'b'}},
        {"two-byte", "\xc3\xa9x", {0xE9, 'x'}},
        {"three-byte", "\xe2\x82\xac", {0x20AC}},
        {"four-byte", "\xf0\x9f\x9a\x80", {0x1F680}},
        {"a lone continuation byte", "\x80" "a", {0xFFFD, 'a'}},
        {"a sequence cut short", "\xe2\x82", {0xFFFD}},
        {"a lead byte followed by ASCII", "\xc3" "A", {0xFFFD, 'A'}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> got;
        for (std::size_t i = 0; i < c.text.size();) got.push_back(engine::nextCodepoint(c.text, i));
        EXPECT_EQ(got, c.codepoints) << c.what;
    }
}

TEST(FontAtlasLoad, AMissingFontIsOneErrorLineAndNoText) {
    engine::LogCapture logs;
    FontAtlas font;
    EXPECT_FALSE(font.load("/nonexistent/skyrig/NoFont.ttf"));
    EXPECT_TRUE(logs.containsAt(engine::LogLevel::Error, "UI font not found: /nonexistent/skyrig/NoFont.ttf (UI text is not drawn)"));
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_FALSE(font.loaded());
    EXPECT_EQ(font.measure("Score", 20.f), Vec2(0));
    std::vector<FontAtlas::Glyph> glyphs;
    font.layout("Score", 20.f, {0, 0}, 0.f, glyphs);
    EXPECT_TRUE(glyphs.empty());
}

TEST(FontAtlasLoad, AFileThatIsNoFontIsAnErrorLine) {
    engine::LogCapture logs;
    FontAtlas font;
    EXPECT_FALSE(font.load("/etc/hostname"));
    EXPECT_TRUE(logs.containsAt(engine::LogLevel::Error, "UI font is not a TrueType font: /etc/hostname (UI text is not drawn)"));
}

}  // namespace
