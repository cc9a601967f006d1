#pragma once
// A horizontal strip of equal-width pages scrolled one page at a time: built from a template
// in a row under PageRootT, dragged with the primary pointer (released more than 60 px away:
// the previous or next page; less than 10 px: back at once; else animated back), or stepped
// with its two buttons. A page change animates the row with TweenFX::Move for 0.5 s. Page dots
// show the selected page, a frame object can follow it, and a callback hears every selection.
//
// Row geometry, in the row's local pixels: page i at x = ItemW/2 + i (ItemW + PageGap); page p
// is shown with the row at PageOffset(p) - (ItemW + PageGap) p, where PageOffset puts the
// first page PageGap from the panel's left edge, the last PageGap from its right edge and
// centres every other one (see PageOffset).
//
// Pages are taken to be every child of PageRootT when Display builds them, so entries placed
// there beforehand become pages too (Display(0, ...) pages what is there). Disabling the menu
// destroys every page.
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/scene_io/template_ref.h"
#include "platform/tween/tween_ease.h"
#include "platform/ui/image.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class ScrollingMenu : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    using Object = engine::Handle<engine::SceneObject>;

    engine::TemplateRef dotPrefab;  // optional: one page dot
    Object PageRootT;               // the row; moving it scrolls
    Object DotRootT;                // parent of the dots
    Object InputMask;               // optional: shown while a drag has moved more than 3 px
    engine::TweenEase PageEaseType = engine::TweenEase::easeOutBack;
    float PageGap = 2.f;            // pixels between pages
    Object SelectedPageFrame;       // optional: follows the selected page
    engine::TemplateRef ItemPrefab;  // one page
    Object ButtonScrollLeft;        // previous page
    Object ButtonScrollRight;       // next page

    int CurrPageId() const { return CurrPageId_; }
    int NumPages() const { return static_cast<int>(ItemList_.size()); }
    const std::vector<Object>& GetItemList() const { return ItemList_; }
    const std::vector<engine::Handle<engine::Image>>& PageDots() const { return PageDotImageList; }
    bool IsPageScrollingOn() const { return IsPageScrollingOn_; }

    // Builds nItems pages in the next frame, then selects startPage and calls onPageSetUpAction.
    void Display(int nItems, int startPage, std::function<void()> onPageSetUpAction,
                 std::function<void(int)> pageSelCB);
    void SelectPage(int pageId);
    void GotoPreviousPage();
    void GotoNextPage();
    void Clean();
    void SetLock(bool isLocked);
    // The row's local x that shows page pageId (pages clamped by the caller).
    float RowXFor(int pageId) const { return PageOffset(pageId) - (ItemW + PageGap) * static_cast<float>(pageId); }
    float PageOffset(int pageId) const;

protected:
    void onFrame() override;
    void onDisable() override;

private:
    void GoBackToSamePage(bool snap);
    engine::Routine CreatePanelInNextFrame(int nItems, std::function<void()> onCreationAction);
    engine::Routine GoToPage(int pageId, bool immediate);
    void setRowX(float x);
    void showMask(bool shown);

    int CurrPageId_ = 0;
    std::vector<engine::Handle<engine::Image>> PageDotImageList;
    std::vector<Object> ItemList_;
    bool IsPageScrollingOn_ = false;
    engine::Vec3 DragOrigin{0.f, 0.f, 0.f};
    bool IsTouched = false;
    float ItemW = 0.f;
    float PageXOffset = 0.f;
    float ScrollPanelW = 0.f;
    Object SelectedPageFrameParent;
    std::function<void(int)> PageSelCB;
    bool IsLocked = false;
};

}  // namespace Skyrig
