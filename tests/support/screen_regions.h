#pragma once
// Regions of a window test's picture: where a text label is drawn, as the UI laid it out with
// the renderer's font measure, and how much of a region passes a colour test. Read the
// label's region while the window is up (the font measure goes with the renderer).
#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/png_file.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace testing_support {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // picture pixels, y from the top; x1, y1 excluded
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

// The block the label on `o` takes on screen, in a picture `pictureHeight` tall; empty when
// `o` has no label.
inline PixelBox drawnTextBox(engine::SceneObject& o, int pictureHeight) {
    auto* rect = o.getComponent<engine::RectTransform>();
    auto* text = o.getComponent<engine::Text>();
    if (!rect || !text) return {};
    const auto corners = rect->worldCorners();  // bottom left first, pixels with y up
    const engine::Rect local = rect->rect();
    const engine::Rect block = text->textBox();
    const float scale = local.width > 0 ? (corners[2].x - corners[0].x) / local.width : 1.f;
    const float left = corners[0].x + (block.x - local.x) * scale;
    const float bottom = corners[0].y + (block.y - local.y) * scale;
    return {static_cast<int>(left), pictureHeight - static_cast<int>(bottom + block.height * scale),
            static_cast<int>(left + block.width * scale), pictureHeight - static_cast<int>(bottom)};
}

// The same for the label on the active object `name`; empty when there is none.
inline PixelBox drawnTextBox(engine::Engine& eng, const std::string& name, int pictureHeight) {
    engine::SceneObject* o = eng.find(name);
    return o ? drawnTextBox(*o, pictureHeight) : PixelBox{};
}

// The share of the box's pixels (clipped to the picture) for which `pred` holds.
template <typename Pred>
double shareOf(const engine::PixelImage& img, PixelBox b, Pred pred) {
    b = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, img.width), std::min(b.y1, img.height)};
    long hits = 0, all = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x, ++all)
            if (pred(img.at(x, y))) ++hits;
    return all ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
}

// How much more of `b` passes `pred` than of the box of the same size just right of it: a
// label's glyphs against the background they are drawn on.
template <typename Pred>
double contrastOf(const engine::PixelImage& img, PixelBox b, Pred pred) {
    const PixelBox beside{b.x1 + 4, b.y0, b.x1 + 4 + b.width(), b.y1};
    return shareOf(img, b, pred) - shareOf(img, beside, pred);
}

inline float brightnessOf(const engine::PixelImage& img, PixelBox b) {
    b = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, img.width), std::min(b.y1, img.height)};
    double sum = 0;
    long all = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x, ++all) {
            const engine::Color c = img.at(x, y);
            sum += (c.r + c.g + c.b) / 3.0;
        }
    return all ? static_cast<float>(sum / static_cast<double>(all)) : 0.f;
}

inline bool isWhite(engine::Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
// The pale blue-grey of captions on the menus.
inline bool isPale(engine::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.8f; }
// The gold of scores, balances and unlocked achievements (and the HUD's best).
inline bool isGold(engine::Color c) { return c.r > 0.85f && c.g > 0.7f && c.b < 0.6f; }

}  // namespace testing_support
