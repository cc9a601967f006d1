#pragma once
// The UI system: lays out the canvases, takes pointer presses for buttons and the immediate
// GUI, and keeps the list of what to draw, in order, for the renderer (headless runs lay out
// and hit-test, and draw nothing).
//
// In the frame loop it runs after input (order -50, input is -100) and before everything
// else, so a press reaches its button before any behaviour reads input:
//   beginFrame: layout; then the press of this frame (a touch beginning, or the left button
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
// Draw order (back to front): root canvases by sortingOrder, ties in creation order; inside a
// canvas, depth first, a parent before its children and earlier siblings before later ones.
// Hits go front to back: the topmost element that is a raycast target takes the press, and
// the press goes to the first button on that element's object or above it (a label on a
// button presses the button). An element that blocks but belongs to no button (a panel's
// backdrop, a lock cover) keeps the press from the buttons beneath and is not taken.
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
    // Lays out what behaviours changed since the frame's first layout, once a frame however
    // often the frame is drawn (the renderer calls it before it draws the list).
    void layoutForDrawing();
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
    void layoutTree(SceneObject& o, Canvas& root, const RectTransform::Frame& parent);
    void handlePointer();

    std::vector<Canvas*> canvases_;
    std::vector<UiElement> elements_;
    ImmediateGui gui_;
    PointerTracker pointer_;
    UiFocus focus_;
    Handle<Button> pressed_;  // the button holding the press; empty when the GUI holds it
    bool drawLayoutDue_ = true;  // the frame's behaviours ran since the last layout
    Installed<UiSystem> installed_{this};
};

}  // namespace engine
