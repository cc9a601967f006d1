#include "platform/ui/ui_system.h"

#include <algorithm>
#include <type_traits>

#include "platform/core/scene_object.h"
#include "platform/core/screen.h"
#include "platform/core/tree_changes.h"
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

// Room for a busy screen's layout from the start, so the first layouts of a new menu or panel
// allocate nothing (a bigger one grows the lists once).
UiSystem::UiSystem() {
    constexpr std::size_t kElements = 128, kCanvases = 8, kButtons = 32;
    canvases_.reserve(kCanvases);
    canvasSettings_.reserve(kCanvases);
    elements_.reserve(kElements);
    placed_.reserve(kElements);
    buttons_.reserve(kButtons);
    settling_.reserve(kElements);
    placedNow_.reserve(kElements);
}
UiSystem::~UiSystem() = default;

void UiSystem::beginFrame() {
    gui_.beginFrame();
    refresh();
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
    refresh();
}

UiSystem::PlacedRect::PlacedRect(RectTransform& r, const RectTransform::Frame& parentFrame, bool driven)
    : rect(&r), object(&r.object()), parent(parentFrame), drivenByCanvas(driven) {
    takeFields();
}

void UiSystem::PlacedRect::takeFields() {
    anchorMin = rect->anchorMin;
    anchorMax = rect->anchorMax;
    pivot = rect->pivot;
    anchoredPosition = rect->anchoredPosition;
    sizeDelta = rect->sizeDelta;
}

bool UiSystem::PlacedRect::fieldsChanged() const {
    const RectTransform& r = *rect;
    return r.anchorMin != anchorMin || r.anchorMax != anchorMax || r.pivot != pivot ||
           r.anchoredPosition != anchoredPosition || r.sizeDelta != sizeDelta;
}

UiSystem::CanvasSettings::CanvasSettings(const Canvas& c)
    : sortingOrder(c.sortingOrder), scaleMode(static_cast<int>(c.uiScaleMode)),
      matchMode(static_cast<int>(c.screenMatchMode)), referenceResolution(c.referenceResolution),
      matchWidthOrHeight(c.matchWidthOrHeight), scaleFactor(c.scaleFactor) {}

void UiSystem::refresh() {
    if (layoutOutOfDate() || !placeMovedElements()) {
        layout();
        return;
    }
    applyTints();
    tree_changes::takeMoved();  // only this refresh's own placing: nothing more to read back
}

bool UiSystem::layoutOutOfDate() const {
    // The revision first: while it is unchanged, every pointer kept from the layout is live.
    if (layoutCount_ == 0 || tree_changes::revision() != revisionAtLayout_) return true;
    if (Screen::width() != screenWidthAtLayout_ || Screen::height() != screenHeightAtLayout_) return true;
    for (std::size_t i = 0; i < canvases_.size(); ++i)
        if (!(CanvasSettings(*canvases_[i]) == canvasSettings_[i])) return true;
    return std::any_of(placed_.begin(), placed_.end(), [](const PlacedRect& p) { return p.fieldsChanged(); });
}

bool UiSystem::placeMovedElements() {
    ++refreshes_;
    placedNow_.clear();
    for (SceneObject* o : tree_changes::takeMoved()) {
        // Inactive at the last layout too (the tree's shape is the same): no layout reads it or
        // anything below it, and the layout that next reaches it reads its place back then.
        if (!o || !o->activeInHierarchy()) continue;
        const auto it = std::find_if(placed_.begin(), placed_.end(), [o](const PlacedRect& p) { return p.object == o; });
        // A canvas, an object above one, or an object the last layout placed no element on.
        if (it == placed_.end() || it->drivenByCanvas) return false;
        placeOnce(static_cast<std::size_t>(it - placed_.begin()));
    }
    for (std::size_t i : settling_) placeOnce(i);
    settling_.clear();
    for (std::size_t i : placedNow_)
        if (placed_[i].rect->tookPlacementFromCode()) settling_.push_back(i);
    return true;
}

// One layout step of an element, as the whole layout would make it (the frame above it is the
// one that layout worked out: nothing it came from has changed), at most once a refresh.
void UiSystem::placeOnce(std::size_t i) {
    PlacedRect& p = placed_[i];
    if (p.stepped == refreshes_) return;
    p.stepped = refreshes_;
    p.rect->applyLayout(p.parent);
    p.takeFields();
    placedNow_.push_back(i);
}

void UiSystem::applyTints() {
    for (Button* b : buttons_) b->applyTint();
}

void UiSystem::layout() {
    ++layoutCount_;
    canvases_.clear();
    for (Canvas* c : Canvas::enabledCanvases())
        if (c->isRootCanvas()) canvases_.push_back(c);
    // A total order (serial breaks ties), so a plain sort needs no scratch buffer.
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
    elements_.clear();
    placed_.clear();
    buttons_.clear();
    settling_.clear();
    canvasSettings_.clear();
    for (Canvas* c : canvases_) {
        // Moving a canvas, or what it hangs from, changes where the whole canvas goes.
        for (SceneObject* o = &c->object(); o; o = o->parent()) o->watchPlacement();
        // A root canvas's own rectangle is the canvas: no frame above it is read.
        layoutTree(c->object(), *c, {});
        canvasSettings_.emplace_back(*c);
    }
    applyTints();
    screenWidthAtLayout_ = Screen::width();
    screenHeightAtLayout_ = Screen::height();
    tree_changes::takeMoved();  // every place code gave an element was read back above
    revisionAtLayout_ = tree_changes::revision();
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
    if (rt) {
        mine = rt->applyLayout(parent);
        o.watchPlacement();
        // A root canvas in this tree is the tree's own.
        placed_.emplace_back(*rt, parent, parts.canvas == &root);
        if (rt->tookPlacementFromCode()) settling_.push_back(placed_.size() - 1);
    } else if (&o == &root.object()) {
        root.placeOnScreen();
    }
    if (!rt && parts.canvas && parts.canvas->isRootCanvas()) mine = {parts.canvas->size(), Vec2(0.5f)};
    if (Button* b = parts.button) buttons_.push_back(b);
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
