/*
 * Builds interface objects in the current engine, which must exist before the calls that create
 * objects. Canvas and rectangle helpers create an object and return it, while the fill and label
 * helpers add a component to one the caller already has.
 */
#include "platform/app/ui_pieces.h"

#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui_pieces {

SceneObject& overlayCanvas(const char* name, int sortingOrder, Canvas::ScaleMode scaleMode) {
    SceneObject& root = Engine::current().createObject(name);
    root.keepAcrossLoads();
    auto& canvas = root.addComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.uiScaleMode = scaleMode;
    return root;
}

SceneObject& placed(SceneObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    SceneObject& o = Engine::current().createObject(name, &parent);
    auto& r = o.addComponent<RectTransform>();
    // With both anchors on one point there is no span between them, so sizeDelta is the whole
    // size.
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

SceneObject& stretched(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax) {
    SceneObject& o = Engine::current().createObject(name, &parent);
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    // Nothing is added to the anchors' span: {0, 0} to {0.5, 1} gives half the parent's width and
    // its full height.
    r.sizeDelta = {0, 0};
    return o;
}

Image& fill(SceneObject& o, Color color, bool takesPresses) {
    auto& image = o.addComponent<Image>();
    image.color = color;
    image.raycastTarget = takesPresses;
    return image;
}

Text& label(SceneObject& o, const std::string& text, int fontSize, Color color, Text::Alignment alignment) {
    auto& t = o.addComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = alignment;
    // Over a fill that takes presses, the text leaves them to that fill.
    t.raycastTarget = false;
    return t;
}

}  // namespace engine::ui_pieces
