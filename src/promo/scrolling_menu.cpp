/*
 * Builds the row of pages, follows the pointer and moves between pages. Display starts a routine
 * that makes and measures the pages one frame later; only then do the row geometry and page count
 * hold good. Drags read in onFrame and the step operations both end in GoToPage, which clamps the
 * page, moves the row at once or by a tween, and leaves the final state to SelectPage. CurrPageId_
 * changes only when a page is settled, so during a drag or an animation it still names the page
 * being left.
 */
#include "promo/scrolling_menu.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "util/tween_fx.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void ScrollingMenu::registerType(engine::TypeRegistry& r) {
    r.type<ScrollingMenu>("ScrollingMenu")
        .field("dotPrefab", &ScrollingMenu::dotPrefab)
        .field("PageRootT", &ScrollingMenu::PageRootT)
        .field("DotRootT", &ScrollingMenu::DotRootT)
        .field("InputMask", &ScrollingMenu::InputMask)
        .field("PageEaseType", &ScrollingMenu::PageEaseType)
        .field("PageGap", &ScrollingMenu::PageGap)
        .field("SelectedPageFrame", &ScrollingMenu::SelectedPageFrame)
        .field("ItemPrefab", &ScrollingMenu::ItemPrefab)
        .field("ButtonScrollLeft", &ScrollingMenu::ButtonScrollLeft)
        .field("ButtonScrollRight", &ScrollingMenu::ButtonScrollRight)
        .operation("GotoPreviousPage", &ScrollingMenu::GotoPreviousPage)
        .operation("GotoNextPage", &ScrollingMenu::GotoNextPage)
        .operation("Clean", &ScrollingMenu::Clean);
}

namespace {
// What DragOrigin holds between drags; onFrame acts on a hold or a release only while DragOrigin
// differs from it.
const engine::Vec3 kNoDrag{0.f, 0.f, 0.f};

// The press that drags the pages: the first finger the buttons have not taken, else the left
// mouse button. (The window drops the mouse events it would make from a finger, so a finger is
// read as itself.)
struct DragPointer {
    bool down = false, held = false, up = false;
    engine::Vec2 at{0.f};
};
DragPointer dragPointer() {
    if (engine::Input::touchCount() > 0) {
        const engine::Touch t = engine::Input::touch(0);
        const bool over = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        return {t.phase == engine::TouchPhase::Began, !over, over, t.position};
    }
    return {engine::Input::getMouseButtonDown(0), engine::Input::getMouseButton(0), engine::Input::getMouseButtonUp(0),
            engine::Input::mousePosition()};
}
}  // namespace

// The routine waits a frame before its callback runs, so PageSelCB, though stored last, is already
// the new one by then. That callback hears startPage as given, and again from SelectPage after
// clamping: with 3 pages and startPage 7 it gets 7, then 2. Showing the menu also lifts any lock.
void ScrollingMenu::Display(int nItems, int startPage, std::function<void()> onPageSetUpAction,
                            std::function<void(int)> pageSelCB) {
    if (SelectedPageFrame) SelectedPageFrameParent = Object(SelectedPageFrame->parent());
    startRoutine(CreatePanelInNextFrame(nItems, [this, startPage, onPageSetUpAction] {
        CurrPageId_ = startPage;
        if (PageSelCB) PageSelCB(CurrPageId_);
        startRoutine(GoToPage(CurrPageId_, true));
        if (onPageSetUpAction) onPageSetUpAction();
    }));
    PageSelCB = std::move(pageSelCB);
    IsLocked = false;
}

// The parameters are taken by value because the routine outlives the call that started it.
// PageRootT is tested after the wait, as the row may have gone meanwhile.
engine::Routine ScrollingMenu::CreatePanelInNextFrame(int nItems, std::function<void()> onCreationAction) {
    co_await engine::NextFrame{};
    if (!PageRootT) co_return;
    // A menu shown again starts its dots afresh, so dot i is always page i.
    for (auto& dot : PageDotImageList)
        if (dot) engine::Engine::current().destroyImmediate(dot->object());
    PageDotImageList.clear();
    for (int i = 0; i < nItems; ++i) {
        if (engine::SceneObject* page = engine::instantiate(ItemPrefab)) {
            page->setParent(PageRootT.get(), false);
            page->setLocalPosition({0.f, 0.f, 0.f});
            page->setLocalScale({1.f, 1.f, 1.f});
        }
        if (dotPrefab) {
            if (engine::SceneObject* dot = engine::instantiate(dotPrefab)) {
                dot->setParent(DotRootT.get(), false);
                // Dots are made only for the nItems built here, so Display(0, ...) pages the
                // existing children without dots.
                PageDotImageList.emplace_back(dot->getComponent<engine::Image>());
            }
        }
    }
    auto* panel = object().getComponent<engine::RectTransform>();
    ScrollPanelW = panel ? panel->rect().width : 0.f;
    PageXOffset = ScrollPanelW * 0.5f;
    ItemList_.clear();
    for (engine::SceneObject* child : PageRootT->children()) ItemList_.emplace_back(child);
    float y = 0.f;
    if (!ItemList_.empty() && ItemList_.front()) {
        // The first page's width stands for all of them.
        if (auto* first = ItemList_.front()->getComponent<engine::RectTransform>()) ItemW = first->sizeDelta.x;
        y = ItemList_.front()->localPosition().y;
    }
    // With ItemW 200 and PageGap 2 the page centres fall at 100, 302 and 504.
    for (std::size_t i = 0; i < ItemList_.size(); ++i)
        if (ItemList_[i])
            ItemList_[i]->setLocalPosition({ItemW * 0.5f + static_cast<float>(i) * (ItemW + PageGap), y, 0.f});
    const engine::Vec2 pointer = engine::Input::mousePosition();
    DragOrigin = {pointer.x, pointer.y, 0.f};
    IsTouched = false;
    showMask(false);
    // Runs last, since selecting a page needs the list and widths set above.
    if (onCreationAction) onCreationAction();
}

void ScrollingMenu::onFrame() {
    if (IsPageScrollingOn_ || IsLocked || !PageRootT) return;
    const DragPointer drag = dragPointer();
    const engine::Vec2 pointer = drag.at;
    if (drag.down) {
        DragOrigin = {pointer.x, pointer.y, 0.f};
        IsTouched = true;
        showMask(false);
    }
    // A press at x 300 on page 2 released at 220 gives dx -80 and page 3; released at 340 it
    // slides back to page 2, and at 305 it snaps back. A target beyond either end is left to
    // GoToPage to clamp.
    if (drag.up && DragOrigin != kNoDrag) {
        const float dx = pointer.x - DragOrigin.x;
        int target = CurrPageId_;
        bool atOnce = false;
        if (std::fabs(dx) > 60.f) target = dx > 0.f ? CurrPageId_ - 1 : CurrPageId_ + 1;
        else atOnce = std::fabs(dx) < 10.f;
        startRoutine(GoToPage(target, atOnce));
        DragOrigin = kNoDrag;
        IsTouched = false;
    }
    if (IsTouched && drag.held && DragOrigin != kNoDrag) {
        const float dx = pointer.x - DragOrigin.x;
        // Worked out from the press each frame rather than added up, so the row stays under the
        // pointer without drift.
        setRowX(PageOffset(CurrPageId_) + dx - (ItemW + PageGap) * static_cast<float>(CurrPageId_));
        if (std::fabs(dx) > 3.f) showMask(true);
    }
}

void ScrollingMenu::onDisable() {
    // When the menu goes with its whole tree (a scene end), the pages are already on their way.
    if (!PageRootT || PageRootT->isDestroyRequested()) return;
    // A copy of the list, because destroying pages changes the row's children. ItemList_ keeps its
    // length until the next build, so its handles must be tested before use.
    const std::vector<engine::SceneObject*> pages = PageRootT->children();
    for (auto it = pages.rbegin(); it != pages.rend(); ++it)
        if (!(*it)->isDestroyRequested()) engine::Engine::current().destroyImmediate(**it);
}

// The row's x is measured from the panel's centre. With a panel of 640, ItemW 200 and PageGap 2,
// the first page gets -318, the last 118 and the others -100. Page 0 is tested first, so a single
// page sits at the left.
float ScrollingMenu::PageOffset(int pageId) const {
    if (pageId == 0) return PageGap - PageXOffset;
    if (pageId + 1 == NumPages()) return ScrollPanelW * 0.5f - ItemW - PageGap;
    return -0.5f * ItemW;
}

engine::Routine ScrollingMenu::GoToPage(int pageId, bool immediate) {
    // The inner max keeps the upper bound at 0 for an empty menu; std::clamp needs low <= high.
    const int p = std::clamp(pageId, 0, std::max(0, NumPages() - 1));
    const float targetX = RowXFor(p);
    if (immediate) {
        setRowX(targetX);
        SelectPage(p);
    } else if (!IsPageScrollingOn_ && PageRootT) {
        IsPageScrollingOn_ = true;
        const engine::Vec3 at = PageRootT->localPosition();
        const float nudge = 1000.f * engine::Time::deltaTime();
        setRowX(at.x + (targetX > at.x ? nudge : -nudge));
        const engine::Vec3 from = PageRootT->localPosition();
        // Shared by this routine and the tween's callback, so the flag lives until both have let
        // go of it.
        auto finished = std::make_shared<bool>(false);
        startRoutine(TweenFX::Move(PageRootT, {from.x, from.y}, {targetX, from.y}, 0.5f, PageEaseType,
                                   [finished](engine::SceneObject&) { *finished = true; }));
        while (!*finished) co_await engine::NextFrame{};
        SelectPage(p);
    }
    IsPageScrollingOn_ = false;
    showMask(false);
}

// Does not clamp pageId; callers other than GoToPage must pass a valid page. CurrPageId_ is set
// before the callback, so a listener reading it sees the new page.
void ScrollingMenu::SelectPage(int pageId) {
    for (std::size_t i = 0; i < PageDotImageList.size(); ++i)
        if (PageDotImageList[i])
            PageDotImageList[i]->color = static_cast<int>(i) == pageId ? engine::Color{1.f, 1.f, 1.f, 1.f}
                                                                       : engine::Color{0.6f, 0.6f, 0.6f, 1.f};
    setRowX(RowXFor(pageId));
    CurrPageId_ = pageId;
    if (PageSelCB) PageSelCB(pageId);
    if (SelectedPageFrame && pageId >= 0 && pageId < NumPages() && ItemList_[static_cast<std::size_t>(pageId)]) {
        engine::SceneObject& page = *ItemList_[static_cast<std::size_t>(pageId)];
        SelectedPageFrame->setParent(&page, true);
        SelectedPageFrame->setPosition(page.position());
    }
    auto usable = [](const Object& o, bool on) {
        if (!o) return;
        if (auto* b = o->getComponent<engine::Button>()) b->interactable = on;
    };
    // With one page or none, both buttons are off.
    usable(ButtonScrollLeft, pageId > 0);
    usable(ButtonScrollRight, pageId < NumPages() - 1);
}

void ScrollingMenu::GotoPreviousPage() { startRoutine(GoToPage(CurrPageId_ - 1, false)); }

void ScrollingMenu::GotoNextPage() { startRoutine(GoToPage(CurrPageId_ + 1, false)); }

void ScrollingMenu::GoBackToSamePage(bool snap) { startRoutine(GoToPage(CurrPageId_, snap)); }

// The selected page is the frame's parent and onDisable destroys the pages, so this has to run
// first if the frame is to be kept.
void ScrollingMenu::Clean() {
    if (SelectedPageFrame) SelectedPageFrame->setParent(SelectedPageFrameParent.get(), true);
}

// Stops only the drag handling in onFrame; the step operations and a running animation go on.
void ScrollingMenu::SetLock(bool isLocked) { IsLocked = isLocked; }

void ScrollingMenu::setRowX(float x) {
    if (!PageRootT) return;
    engine::Vec3 p = PageRootT->localPosition();
    p.x = x;
    PageRootT->setLocalPosition(p);
}

void ScrollingMenu::showMask(bool shown) {
    if (InputMask) InputMask->setActive(shown);
}

}  // namespace Skyrig
