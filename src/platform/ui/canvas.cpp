/*
 * Scales and centres a root canvas's object so that one canvas unit covers currentScaleFactor()
 * pixels. Enabling adds the canvas to a shared list and places it at once; disabling takes it out.
 * Placement and size() derive from the same factor, so they agree for a given screen size. Nested
 * canvases join the list too, but placeOnScreen() leaves them alone.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/screen.h"
#include "platform/core/tree_changes.h"

namespace engine {

namespace {
std::vector<Canvas*> g_enabled;
std::uint64_t g_nextSerial = 1;
}  // namespace

Canvas::Canvas() : serial_(g_nextSerial++) {}

const std::vector<Canvas*>& Canvas::enabledCanvases() { return g_enabled; }

void Canvas::onEnable() {
    tree_changes::noteShapeChanged();
    g_enabled.push_back(this);
    placeOnScreen();
}

void Canvas::onDisable() {
    tree_changes::noteShapeChanged();
    std::erase(g_enabled, this);
}

float Canvas::currentScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    const float wr = static_cast<float>(Screen::width()) / referenceResolution.x;
    const float hr = static_cast<float>(Screen::height()) / referenceResolution.y;
    float f = 1.f;
    switch (screenMatchMode) {
        case MatchMode::Expand: f = std::min(wr, hr); break;
        case MatchMode::Shrink: f = std::max(wr, hr); break;
        case MatchMode::MatchWidthOrHeight:
        default: {
            const float t = clamp01(matchWidthOrHeight);
            // Blending logarithms lets doubling and halving cancel: ratios 2 and 0.5 at t = 0.5
            // give 1, where a plain average gives 1.25.
            f = std::exp2((1.f - t) * std::log2(wr) + t * std::log2(hr));
            break;
        }
    }
    // A screen side of 0 can make f zero or NaN; 1 keeps the divisions in size() valid.
    return f > 0.f && std::isfinite(f) ? f : 1.f;
}

Vec2 Canvas::size() const {
    const float f = currentScaleFactor();
    return {static_cast<float>(Screen::width()) / f, static_cast<float>(Screen::height()) / f};
}

bool Canvas::isRootCanvas() const {
    for (const SceneObject* o = object().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Climbs to the top without stopping, so the outermost canvas wins.
    for (const SceneObject* o = object().parent(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) root = c;
    return root;
}

void Canvas::placeOnScreen() {
    if (!isRootCanvas()) return;
    SceneObject& o = object();
    const float f = currentScaleFactor();
    o.setPosition(Vec3(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0.f));
    o.setRotation(identityRotation());
    // The factor is the canvas's world scale, whatever its parents' scale.
    const Vec3 ps = o.parent() ? o.parent()->lossyScale() : Vec3(1.f);
    // Under a parent scale of 2, a factor of 3 becomes local scale 1.5; a zero parent scale is not
    // divided by.
    auto over = [](float v, float p) { return p != 0.f ? v / p : v; };
    o.setLocalScale(Vec3(over(f, ps.x), over(f, ps.y), over(1.f, ps.z)));
}

}  // namespace engine
