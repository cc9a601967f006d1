#include "platform/ui/rect_transform.h"

#include <vector>

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"

namespace engine {

Canvas* RectTransform::drivingCanvas() const {
    Canvas* c = object().getComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

Vec2 RectTransform::effectivePivot() const { return drivingCanvas() ? Vec2(0.5f) : pivot; }

// The rectangle the anchors refer to: the parent's rectangle, the canvas when the parent is a
// root canvas without a rectangle of its own, and a point at the parent's origin otherwise.
RectTransform::Frame RectTransform::parentFrame() const {
    const SceneObject* p = object().parent();
    if (!p) return {};
    if (const auto* r = p->getComponent<RectTransform>()) return {r->size(), r->effectivePivot()};
    if (const auto* c = p->getComponent<Canvas>(); c && c->isRootCanvas()) return {c->size(), Vec2(0.5f)};
    return {};
}

Vec2 RectTransform::size() const {
    if (const Canvas* c = drivingCanvas()) return c->size();
    return (anchorMax - anchorMin) * parentFrame().size + sizeDelta;
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    const Vec2 p = effectivePivot();
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference(const Frame& f) const {
    const Vec2 parentMin = -f.pivot * f.size;
    return parentMin + f.size * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectTransform::applyLayout() { applyLayout(parentFrame()); }

RectTransform::Frame RectTransform::applyLayout(const Frame& parent) {
    if (Canvas* c = drivingCanvas()) {
        c->placeOnScreen();
        sizeDelta = c->size();
        pivot = Vec2(0.5f);
        appliedLocal_ = object().localPosition();
        appliedAnchored_ = anchoredPosition;
        tookPlacement_ = false;
        return {c->size(), Vec2(0.5f)};
    }
    const Frame mine{(anchorMax - anchorMin) * parent.size + sizeDelta, pivot};
    SceneObject& o = object();
    const Vec2 ref = anchorReference(parent);
    const Vec3 local = o.localPosition();
    if (anchoredPosition == appliedAnchored_ && local != appliedLocal_) {
        // Placed by code since the last layout: the object stays where it was put.
        anchoredPosition = Vec2(local) - ref;
        appliedAnchored_ = anchoredPosition;
        appliedLocal_ = local;
        tookPlacement_ = true;
        return mine;
    }
    tookPlacement_ = false;
    const Vec3 placed(ref + anchoredPosition, local.z);
    o.setLocalPosition(placed);
    appliedAnchored_ = anchoredPosition;
    appliedLocal_ = placed;
    return mine;
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    anchoredPosition = position;
    applyLayout();
}

namespace {
// Lays out `o` and the objects above it up to its root canvas (or the tree's root), parents
// first: a child's world place depends on its parents' local places.
void layoutDownTo(SceneObject& o) {
    Canvas* canvas = o.getComponent<Canvas>();
    if (!(canvas && canvas->isRootCanvas()) && o.parent()) layoutDownTo(*o.parent());
    if (auto* r = o.getComponent<RectTransform>())
        r->applyLayout();
    else if (canvas)
        canvas->placeOnScreen();
}
}  // namespace

void RectTransform::layoutNow() { layoutDownTo(object()); }

std::array<Vec3, 4> RectTransform::worldCorners() {
    layoutNow();
    return worldCornersAsPlaced();
}

std::array<Vec3, 4> RectTransform::worldCornersAsPlaced() const {
    const Rect r = rect();
    const SceneObject& o = object();
    return {o.transformPoint({r.xMin(), r.yMin(), 0.f}), o.transformPoint({r.xMin(), r.yMax(), 0.f}),
            o.transformPoint({r.xMax(), r.yMax(), 0.f}), o.transformPoint({r.xMax(), r.yMin(), 0.f})};
}

bool RectTransform::containsScreenPoint(Vec2 p) const {
    const Rect r = rect();
    if (!(r.width > 0.f) || !(r.height > 0.f)) return false;
    // The rectangle as drawn on the screen plane is a parallelogram (rotation, scale, a flip
    // about x or y): inside when the point is on the same side of all four edges.
    const auto c = worldCornersAsPlaced();
    float sign = 0.f;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a(c[i]);
        const Vec2 b(c[(i + 1) % 4]);
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross == 0.f) continue;
        if (sign == 0.f)
            sign = cross;
        else if ((cross > 0.f) != (sign > 0.f))
            return false;
    }
    return sign != 0.f;
}

Canvas* RectTransform::canvas() const {
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace engine

