/*
 * Walks the laid-out elements in their order and appends quads to a batch, so what comes later in
 * the list covers what came before. Element corners go through the object's matrix into screen
 * pixels, while the focus frame and the immediate GUI are worked out in pixels directly. Solid
 * rectangles and glyphs both use the atlas texture, which lets the batch join them into one
 * command; a sprite starts another. The glyph list is scratch space shared by both text paths.
 */
#include "platform/render/ui_painter.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {
const Color kGuiButton{0.16f, 0.18f, 0.22f, 0.85f};
const Color kGuiButtonPressed{0.32f, 0.36f, 0.46f, 0.95f};
const Color kGuiText{1.f, 1.f, 1.f, 1.f};
constexpr float kGuiLabelEm = 18.f;
const Color kFocusFrame{1.f, 0.85f, 0.2f, 1.f};

Vec2 place(const Mat4& m, Vec2 local) { return Vec2(m * Vec4(local, 0.f, 1.f)); }
}  // namespace

// The font is held by reference and must outlive the painter. An empty lookup is allowed: images
// are then solid rectangles.
UiPainter::UiPainter(const FontAtlas& font, SpriteLookup sprites) : font_(font), sprites_(std::move(sprites)) {}

void UiPainter::paint(const UiSystem& ui, UiBatch& out) {
    for (const UiElement& e : ui.elements()) {
        if (!e.rect) continue;
        if (e.image) paintImage(*e.image, *e.rect, out);
        if (e.text) paintText(*e.text, *e.rect, out);
        // Drawn after the element's own text, but elements further down the list can still cover
        // it.
        if (e.image && ui.focusedButton() && ui.focusedButton()->graphic() == e.image) paintFocusFrame(*e.rect, out);
    }
    const float height = static_cast<float>(Screen::height());
    for (const ImmediateRequest& r : ui.immediateRequests()) paintImmediate(r, height, out);
}

void UiPainter::paintImage(const Image& image, const RectTransform& rt, UiBatch& out) {
    Rect full = rt.rect();
    const float fill = image.drawnFillAmount();
    if (full.width <= 0.f || full.height <= 0.f || fill <= 0.f) return;
    Rect r = full;
    // The left edge stays: an image 200 wide with a fill of 0.25 covers its first 50 units.
    r.width *= fill;
    const Button* button = rt.object().getComponentInParent<Button>();
    // The graphic() test keeps other images that find the same button at full size.
    if (button && button->isPressed() && button->graphic() == &image) {
        // Shrunk about the centre of the whole rectangle, so a partly filled image stays put.
        const Vec2 c = full.center();
        // For a rectangle from 0 to 100 filled by half, x becomes 50 - 50 * 0.95 = 2.5 and the
        // width 47.5, so the fill still ends at the centre, 50.
        r = {c.x + (r.x - c.x) * kPressedScale, c.y + (r.y - c.y) * kPressedScale, r.width * kPressedScale,
             r.height * kPressedScale};
    }
    const Mat4 m = rt.object().localToWorldMatrix();
    const std::array<Vec2, 4> corners = {place(m, {r.xMin(), r.yMin()}), place(m, {r.xMin(), r.yMax()}),
                                         place(m, {r.xMax(), r.yMax()}), place(m, {r.xMax(), r.yMin()})};
    std::optional<std::uint32_t> texture;
    if (!image.sprite.empty() && sprites_) texture = sprites_(image.sprite);
    if (texture) {
        // A fill cuts the sprite off at the fill's edge rather than squeezing it (v grows down).
        out.quad(corners, {Vec2(0, 1), Vec2(0, 0), Vec2(fill, 0), Vec2(fill, 1)}, image.drawnColor(), *texture);
    } else {
        // One texture point for all corners gives an even colour. This is also the way out for a
        // sprite name the lookup does not know.
        const Vec2 uv = font_.solidUv();
        out.quad(corners, {uv, uv, uv, uv}, image.drawnColor(), UiBatch::kAtlasTexture);
    }
}

void UiPainter::paintFocusFrame(const RectTransform& rt, UiBatch& out) {
    // A bright frame just outside the button, in screen pixels, over its own edges.
    const auto c = rt.worldCornersAsPlaced();
    // Corners 0 and 2 are taken as opposite ones; min and max order them even if the element is
    // mirrored.
    Vec2 lo{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)};
    Vec2 hi{std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
    // 3 pixels up to a screen height of 750, then growing with it: 4.32 at 1080.
    const float t = std::max(3.f, 0.004f * static_cast<float>(Screen::height()));
    lo -= Vec2(t);
    hi += Vec2(t);
    // Bottom, top, left and right bars. They overlap at the corners, which does not show because
    // the colour is opaque.
    solidRect(lo, {hi.x, lo.y + t}, kFocusFrame, out);
    solidRect({lo.x, hi.y - t}, hi, kFocusFrame, out);
    solidRect(lo, {lo.x + t, hi.y}, kFocusFrame, out);
    solidRect({hi.x - t, lo.y}, hi, kFocusFrame, out);
}

void UiPainter::paintText(const Text& text, const RectTransform& rt, UiBatch& out) {
    if (!font_.loaded() || text.text.empty() || text.fontSize <= 0) return;
    const Rect box = text.textBox();
    int a = static_cast<int>(text.alignment);
    if (a < 0 || a > 8) a = 0;
    // The remainder is the column: 0, 1 and 2 give 0, 0.5 and 1, so alignment 5 gives 1. The row
    // plays no part here, as the layout starts at the top of the box.
    const float lineAlign = 0.5f * static_cast<float>(a % 3);
    glyphs_.clear();
    font_.layout(text.text, static_cast<float>(text.fontSize), {box.xMin(), box.yMax()}, lineAlign, glyphs_);
    const Mat4 m = rt.object().localToWorldMatrix();
    const Color color = text.drawnColor();
    for (const FontAtlas::Glyph& g : glyphs_) {
        // uvMin goes with the top left corner and uvMax with the bottom right, since v grows down
        // while y grows up.
        out.quad({place(m, g.min), place(m, {g.min.x, g.max.y}), place(m, g.max), place(m, {g.max.x, g.min.y})},
                 {Vec2(g.uvMin.x, g.uvMax.y), g.uvMin, Vec2(g.uvMax.x, g.uvMin.y), g.uvMax}, color,
                 UiBatch::kAtlasTexture);
    }
}

void UiPainter::paintImmediate(const ImmediateRequest& request, float screenHeight, UiBatch& out) {
    const Rect& r = request.rect;
    // Flipping y swaps the edges: on a screen 600 high, a rectangle from 10 to 40 below the top
    // runs from 560 to 590 above the bottom.
    const Vec2 min{r.xMin(), screenHeight - r.yMax()}, max{r.xMax(), screenHeight - r.yMin()};
    if (request.kind == ImmediateRequest::Kind::Button) {
        solidRect(min, max, request.pressed ? kGuiButtonPressed : kGuiButton, out);
        // A button 40 high gets a label of 18; the limits keep labels of very low or tall buttons
        // between 8 and 32.
        const float em = std::clamp(r.height * 0.45f, 8.f, 32.f);
        const Vec2 size = font_.measure(request.text, em);
        // The layout starts from the top left, so half the text's height is added to the middle in
        // y, and half its width taken off in x.
        textAt(request.text, em, {(min.x + max.x - size.x) * 0.5f, (min.y + max.y + size.y) * 0.5f}, 0.5f, kGuiText, out);
    } else {
        textAt(request.text, kGuiLabelEm, {min.x, max.y}, 0.f, kGuiText, out);
    }
}

void UiPainter::solidRect(Vec2 min, Vec2 max, Color color, UiBatch& out) {
    const Vec2 uv = font_.solidUv();
    out.quad({min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)}, {uv, uv, uv, uv}, color, UiBatch::kAtlasTexture);
}

void UiPainter::textAt(const std::string& text, float emSize, Vec2 topLeft, float lineAlign, Color color, UiBatch& out) {
    glyphs_.clear();
    font_.layout(text, emSize, topLeft, lineAlign, glyphs_);
    for (const FontAtlas::Glyph& g : glyphs_) {
        out.quad({g.min, Vec2(g.min.x, g.max.y), g.max, Vec2(g.max.x, g.min.y)},
                 {Vec2(g.uvMin.x, g.uvMax.y), g.uvMin, Vec2(g.uvMax.x, g.uvMin.y), g.uvMax}, color,
                 UiBatch::kAtlasTexture);
    }
}

}  // namespace engine
