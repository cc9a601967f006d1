#include "platform/ui/ui_system.h"

#include <algorithm>
#include <type_traits>

#include "platform/core/scene_object.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

namespace {
// The immediate GUI counts y from the top of the screen.
Vec2 toGuiPoint(Vec2 screenPoint) { return {screenPoint.x, static_cast<float>(Screen::height()) - screenPoint.y}; }
}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

void UiSystem::beginFrame() {
    gui_.beginFrame();
    layout();
    handlePointer();
    focus_.update(*this);
}

void UiSystem::lateFrame() {
    drawLayoutDue_ = true;
    // A panel or a menu is pressed with the pointer, so it keeps the pointer free even while
    // something behind it steers with the mouse. Asked only where a pointer can be held (a
    // window), on the layout the frame will be drawn with: a panel opened this frame frees the
    // pointer before the player reaches for it.
    InputSystem* input = InputSystem::current();
    if (!input || !input->pointerCaptureRequested() || !input->pointerCanBeHeld()) return;
    layoutForDrawing();
    if (UiFocus::anyReachable(*this)) input->requestFreePointer();
}

void UiSystem::layoutForDrawing() {
    if (!drawLayoutDue_) return;
    drawLayoutDue_ = false;
    layout();
}

void UiSystem::layout() {
    canvases_.clear();
    for (Canvas* c : Canvas::enabledCanvases())
        if (c->isRootCanvas()) canvases_.push_back(c);
    // A total order (serial breaks ties), so a plain sort needs no scratch buffer.
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
    elements_.clear();
    // A root canvas's own rectangle is the canvas: no frame above it is read.
    for (Canvas* c : canvases_) layoutTree(c->object(), *c, {});
}

namespace {
// The first live component of each kind the layout reads, found in one pass over the object's
// components (the same answers as a getComponent call for each).
struct UiParts {
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    Button* button = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};

template <typename T>
void takeFirst(T*& slot, Component* c, int id) {
    if (!slot && id == componentTypeId<T>()) slot = static_cast<T*>(c);
}

UiParts partsOf(const SceneObject& o) {
    // All final: each is matched by its type id, read once per component.
    static_assert(std::is_final_v<Canvas> && std::is_final_v<RectTransform> && std::is_final_v<Button> &&
                  std::is_final_v<Image> && std::is_final_v<Text>);
    UiParts p;
    for (const auto& owned : o.components()) {
        Component* c = owned.get();
        if (c->isDestroyRequested()) continue;
        const int id = c->typeId();
        takeFirst(p.canvas, c, id);
        takeFirst(p.rect, c, id);
        takeFirst(p.button, c, id);
        takeFirst(p.image, c, id);
        takeFirst(p.text, c, id);
    }
    return p;
}
}  // namespace

void UiSystem::layoutTree(SceneObject& o, Canvas& root, const RectTransform::Frame& parent) {
    if (!o.activeInHierarchy()) return;
    const UiParts parts = partsOf(o);
    if (Canvas* nested = parts.canvas; nested && nested != &root && !nested->enabled()) return;
    RectTransform* rt = parts.rect;
    // What this object's children are laid out in, as RectTransform::parentFrame reads it.
    RectTransform::Frame mine;
    if (rt)
        mine = rt->applyLayout(parent);
    else if (&o == &root.object())
        root.placeOnScreen();
    if (!rt && parts.canvas && parts.canvas->isRootCanvas()) mine = {parts.canvas->size(), Vec2(0.5f)};
    if (Button* b = parts.button) b->applyTint();
    Image* image = parts.image;
    if (image && !image->enabled()) image = nullptr;
    Text* text = parts.text;
    if (text && !text->enabled()) text = nullptr;
    if (rt && (image || text)) elements_.push_back({&root, rt, image, text});
    for (SceneObject* child : o.children()) layoutTree(*child, root, mine);
}

const UiElement* UiSystem::hitTest(Vec2 p) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const bool target = (it->image && it->image->raycastTarget) || (it->text && it->text->raycastTarget);
        if (target && it->rect->containsScreenPoint(p)) return &*it;
    }
    return nullptr;
}

Button* UiSystem::buttonAt(Vec2 p) const {
    const UiElement* e = hitTest(p);
    if (!e) return nullptr;
    for (SceneObject* o = &e->rect->object(); o; o = o->parent()) {
        if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) return b;
        if (o == &e->canvas->object()) break;
    }
    return nullptr;
}

void UiSystem::handlePointer() {
    InputSystem* input = InputSystem::current();
    if (!input) return;
    const bool wasFollowing = pointer_.following();
    const bool wasFollowingTouch = pointer_.followingTouch();
    const PointerFrame f = pointer_.read(*input);
    Button* toClick = nullptr;
    if (f.began) {
        if (gui_.press(toGuiPoint(f.position))) {
            pointer_.follow();
            pressed_.reset();
        } else if (Button* b = buttonAt(f.position); b && b->isUsable()) {
            pointer_.follow();
            pressed_ = b;
            b->setPressed(true);
        }
    } else if (wasFollowing) {
        if (gui_.holdsPress()) {
            if (f.held)
                gui_.hold(toGuiPoint(f.position));
            else
                gui_.release(toGuiPoint(f.position), f.ended);
        } else if (Button* b = pressed_.get()) {
            const bool over = buttonAt(f.position) == b && b->isUsable();
            b->setPressed(f.held && over);
            if (f.ended && over) toClick = b;
        }
        if (!f.held) pressed_.reset();
    }
    // From the down of a press the UI holds to its up, behaviours see neither edge, and the
    // finger pressing is not theirs to steer with.
    if (wasFollowing || pointer_.following()) input->consumeMouseButton(0);
    // (A touch that ended this frame is still the tracker's last finger.)
    if (wasFollowingTouch || pointer_.followingTouch()) input->consumeTouch(pointer_.fingerId());
    if (toClick) toClick->click();
}

}  // namespace engine
