#pragma once
// Turns what the UI system laid out into quads: each element's image (a sprite or a solid
// rectangle, cut by its fill fraction, pressed buttons drawn a little smaller), then its text
// with the UI font, back to front, a frame round the button with the keyboard focus; the immediate GUI's buttons and labels over all canvases.
// Elements are placed through their objects' world placement, which on a screen-space canvas
// is in screen pixels, so the UI follows the canvas's scale to any window size.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/font_atlas.h"
#include "platform/render/ui_batch.h"

namespace engine {

class Image;
class RectTransform;
class Text;
class UiSystem;
struct ImmediateRequest;

class UiPainter {
public:
    // A pressed button's image shrinks to this fraction of its size, about its centre.
    static constexpr float kPressedScale = 0.95f;

    // The texture of a sprite by name, or empty (the image is then drawn as a solid rectangle).
    using SpriteLookup = std::function<std::optional<std::uint32_t>(const std::string& sprite)>;

    UiPainter(const FontAtlas& font, SpriteLookup sprites);

    void paint(const UiSystem& ui, UiBatch& out);

    void paintImage(const Image& image, const RectTransform& rect, UiBatch& out);
    void paintText(const Text& text, const RectTransform& rect, UiBatch& out);
    // The keyboard focus's frame around a button's rectangle.
    void paintFocusFrame(const RectTransform& rect, UiBatch& out);
    // `screenHeight` turns the immediate GUI's top-left rectangles into screen pixels.
    void paintImmediate(const ImmediateRequest& request, float screenHeight, UiBatch& out);

private:
    void solidRect(Vec2 min, Vec2 max, Color color, UiBatch& out);
    void textAt(const std::string& text, float emSize, Vec2 topLeft, float lineAlign, Color color, UiBatch& out);

    const FontAtlas& font_;
    SpriteLookup sprites_;
    std::vector<FontAtlas::Glyph> glyphs_;  // reused between texts
};

}  // namespace engine
