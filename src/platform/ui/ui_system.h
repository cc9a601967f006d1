#pragma once
// The UI system: lays out the canvases, takes pointer presses for buttons and the immediate
// GUI, and keeps the list of what to draw, in order, for the renderer (headless runs lay out
// and hit-test, and draw nothing).
//
// In the frame loop it runs after input (order -50, input is -100) and before everything
// else, so a press reaches its button before any behaviour reads input:
//   beginFrame: the layout is brought up to date (refresh); then the press of this frame (a touch beginning, or the left button
//               going down) is hit-tested against the immediate GUI of the last frame, then
//               against the canvases, topmost first; a press that lands on a usable button is
//               taken; its release over the same button, still usable, clicks it (handlers run
//               here). While the UI holds a press, from its down to its up, mouse button 0 is
//               consumed, so behaviours see neither its down nor its up.
//               Then the keyboard focus moves or presses (ui_focus.h).
//   lateFrame:  what behaviours changed this frame is laid out when something draws the UI
//               (layoutForDrawing, the renderer's), once a frame, so a headless frame lays out
//               once. Where a pointer can be held and something asks to hold it, the layout is
//               made here instead, and a button the focus could go to (a panel, a menu) asks for
//               the pointer free (InputSystem::requestFreePointer).
//
// The layout is kept from frame to frame and made again only when something it reads changed:
// the tree's shape (tree_changes: objects made, destroyed, moved in the tree, activated;
// components added, enabled, destroyed; an object hidden and shown again, or a component
// disabled and enabled again, since the last refresh is the tree it was), the screen's size, a
// root canvas's settings, or the fields of an element it placed. An element placed by code
// (setPosition and the like: the UI watches the objects it places) needs only its own step:
// its place is read back into anchoredPosition, and at the next refresh it is placed from
// there once more, as a whole layout would do; one that is hidden needs nothing until a layout
// reaches it again. The tints of the buttons are put on at every refresh.
//
// Draw order (back to front): root canvases by sortingOrder, ties in creation order; inside a
// canvas, depth first, a parent before its children and earlier siblings before later ones.
// Hits go front to back: the topmost element that is a raycast target takes the press, and
// the press goes to the first button on that element's object or above it (a label on a
// button presses the button). An element that blocks but belongs to no button (a panel's
// backdrop, a lock cover) keeps the press from the buttons beneath and is not taken.
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/locator.h"
#include "platform/core/math.h"
#include "platform/core/subsystem.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/pointer_tracker.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_focus.h"

namespace engine {

class Button;
class Canvas;
class Image;
class SceneObject;
class Text;

// One element in draw order. The pointers stay valid until the next layout; the renderer
// reads the list in its own lateFrame, after the UI's.
struct UiElement {
    Canvas* canvas = nullptr;  // the root canvas it is drawn with
    RectTransform* rect = nullptr;
    Image* image = nullptr;  // drawn first when an object has both
    Text* text = nullptr;
};

class UiSystem : public Subsystem {
public:
    static constexpr int kOrder = -50;

    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    // The one made last that still exists; null when there is none.
    static UiSystem* current() { return Locator<UiSystem>::current(); }

    void beginFrame() override;
    void lateFrame() override;
    int order() const override { return kOrder; }

    // Lays out every enabled canvas and rebuilds the draw list.
    void layout();
    // Brings the layout up to date with as little work as the changes since the last one allow
    // (see the top of this file).
    void refresh();
    // Refreshes the layout with what behaviours changed since the frame's first refresh, once a
    // frame however often the frame is drawn (the renderer calls it before it draws the list).
    void layoutForDrawing();
    // Whole layouts made so far.
    std::uint64_t layoutCount() const { return layoutCount_; }
    // From the last layout, back to front.
    const std::vector<UiElement>& elements() const { return elements_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // This frame's immediate-mode requests, drawn over every canvas.
    const std::vector<ImmediateRequest>& immediateRequests() const { return gui_.requests(); }
    ImmediateGui& immediateGui() { return gui_; }

    // The topmost raycast target under a screen point (pixels, origin bottom left), from the
    // last layout; null when nothing is there.
    const UiElement* hitTest(Vec2 screenPoint) const;
    // The button a press at that point would go to (usable or not); null when none.
    Button* buttonAt(Vec2 screenPoint) const;
    // The keyboard and controller focus (ui_focus.h); moved and pressed at each beginFrame.
    UiFocus& focus() { return focus_; }
    Button* focusedButton() const { return focus_.focused(); }

private:
    // An element as the last layout placed it: the fields and the frame above it it was placed
    // by, and whether a root canvas drives it.
    struct PlacedRect {
        RectTransform* rect = nullptr;
        const SceneObject* object = nullptr;
        RectTransform::Frame parent;
        bool drivenByCanvas = false;
        std::uint64_t stepped = 0;  // the refresh that last made its step
        Vec2 anchorMin{0.f}, anchorMax{0.f}, pivot{0.f}, anchoredPosition{0.f}, sizeDelta{0.f};
        PlacedRect(RectTransform& r, const RectTransform::Frame& parentFrame, bool driven);
        void takeFields();
        bool fieldsChanged() const;
    };
    // What a root canvas's size and order come from.
    struct CanvasSettings {
        int sortingOrder = 0;
        int scaleMode = 0, matchMode = 0;
        Vec2 referenceResolution{0.f};
        float matchWidthOrHeight = 0.f, scaleFactor = 0.f;
        explicit CanvasSettings(const Canvas& c);
        bool operator==(const CanvasSettings&) const = default;
    };

    void layoutTree(SceneObject& o, Canvas& root, const RectTransform::Frame& parent);
    bool layoutOutOfDate() const;
    // The elements placed by code since the last refresh take their places; those that did at
    // the last one are placed from there. False when a moved object is not such an element.
    bool placeMovedElements();
    void placeOnce(std::size_t placedIndex);
    void applyTints();
    void handlePointer();

    std::vector<Canvas*> canvases_;
    std::vector<UiElement> elements_;
    ImmediateGui gui_;
    PointerTracker pointer_;
    UiFocus focus_;
    Handle<Button> pressed_;  // the button holding the press; empty when the GUI holds it
    bool drawLayoutDue_ = true;  // the frame's behaviours ran since the last layout
    // What the last layout read, to tell when it is out of date. The pointers are read only
    // while the tree's revision is unchanged, so none of them can be gone.
    std::vector<PlacedRect> placed_;
    std::vector<CanvasSettings> canvasSettings_;  // one per canvases_ entry
    std::vector<Button*> buttons_;
    // Indices into placed_: those read back at the last refresh, and this refresh's steps.
    std::vector<std::size_t> settling_;
    std::vector<std::size_t> placedNow_;
    std::uint64_t refreshes_ = 0;
    std::uint64_t revisionAtLayout_ = 0;
    int screenWidthAtLayout_ = 0, screenHeightAtLayout_ = 0;
    std::uint64_t layoutCount_ = 0;
    Installed<UiSystem> installed_{this};
};

}  // namespace engine
