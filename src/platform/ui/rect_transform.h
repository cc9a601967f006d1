#pragma once
// The rectangle of a UI element, laid out against its parent's rectangle as common engines
// define it:
//   - anchorMin / anchorMax (0..1 of the parent's rectangle) fix two reference points; when
//     they coincide the element keeps its size, when they differ it stretches with the parent;
//   - sizeDelta is the size beyond the span of the anchors (the plain size when they coincide);
//   - pivot (0..1 of the element's own rectangle) is the point that sits at anchoredPosition,
//     measured from the anchors' reference point; the element's scale and rotation turn about it.
// Units are the parent's local units: canvas units under a canvas.
//
// Placement contract. The element's object position IS its pivot: on a screen-space canvas the
// object's world position is the pivot's position in screen pixels. At each layout (the UI
// system runs one at the start of every frame and one before drawing; any corner query runs
// one for the element and its parents) the object's local position is derived from the anchors
// and anchoredPosition. Code may instead place the object itself (setPosition,
// setLocalPosition, translate, re-parenting that keeps the world placement); the next layout
// honours that and reads the new place back into anchoredPosition. When both changed since the
// last layout, anchoredPosition wins. The state before the first layout counts as
// anchoredPosition (0, 0) at local position (0, 0, 0), so a scene or template that places an
// element by "position" alone, or a copy made at a given position, keeps that place. The z of
// the local position is never touched.
#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.f, 0.f};
    Vec2 sizeDelta{100.f, 100.f};

    // Width and height in the element's own local units (those of a root canvas: the canvas's
    // size). Derived from the fields at once, no layout needed.
    Vec2 size() const;
    // The rectangle in the element's own local space, its pivot at the origin, y up.
    Rect rect() const;

    // Corners in world space, in the order bottom left, top left, top right, bottom right of
    // the rectangle (screen pixels on a screen-space canvas). Lays out the element and its
    // parents first, so the answer is current.
    std::array<Vec3, 4> worldCorners();
    // The same corners where the object sits now, without a layout.
    std::array<Vec3, 4> worldCornersAsPlaced() const;
    // Whether a screen point (pixels, origin bottom left) lies inside the element's rectangle
    // as placed on screen, edges included; follows the element's rotation and scale.
    bool containsScreenPoint(Vec2 screenPoint) const;

    // Writes anchoredPosition and moves the object at once.
    void setAnchoredPosition(Vec2 position);
    // Lays out the element and every element above it up to its root canvas.
    void layoutNow();
    // One layout step of this element alone (the UI system calls it parents first).
    void applyLayout();

    // The rectangle a child's anchors refer to: its size and pivot.
    struct Frame {
        Vec2 size{0.f};
        Vec2 pivot{0.5f};
    };
    // The same step with the parent's frame already known (the UI system's pass carries each
    // frame down the tree instead of working it out again for every child), and the frame this
    // element then gives its children.
    Frame applyLayout(const Frame& parent);

    // The nearest canvas on this object or above it; null when there is none.
    Canvas* canvas() const;
    // Whether the last layout step found the object placed by code and read its place back.
    bool tookPlacementFromCode() const { return tookPlacement_; }

private:
    // A root canvas on this object drives its rectangle: the whole canvas, pivot in the centre.
    Canvas* drivingCanvas() const;
    Vec2 effectivePivot() const;
    Frame parentFrame() const;
    Vec2 anchorReference(const Frame& parent) const;

    Vec2 appliedAnchored_{0.f, 0.f};
    Vec3 appliedLocal_{0.f, 0.f, 0.f};
    bool tookPlacement_ = false;
};

}  // namespace engine
