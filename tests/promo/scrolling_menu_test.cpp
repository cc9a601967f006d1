// The paged scrolling menu on a panel 800 wide with pages 400 wide and 2 apart: the row's
// place for each page, drags of every length the rule tells apart, the mask, clamping at both
// ends, the step buttons' usable flags, a press during a running change, and the pages
// destroyed with the menu.
#include "promo/scrolling_menu.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "support/test_world.h"

namespace {

using Skyrig::ScrollingMenu;

// Each test builds a list with display(), plays mouse or finger samples into it and runs frames by
// hand, so it can look at the row between a press, a move and a release. The raw pointers below
// point into the scene loaded into w and are not owned here.
class ScrollingMenuTest : public ::testing::Test {
protected:
    testing_support::TestWorld w;
    ScrollingMenu* menu = nullptr;
    engine::SceneObject* row = nullptr;
    engine::SceneObject* mask = nullptr;
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
    // The pages the menu reported through Display's callback, in order. A page reported twice
    // stands here twice, which the clamping tests rely on.
    std::vector<int> selections;
    // Where the mouse was last. A drag moves it along, so the next drag starts where the last one
    // ended.
    engine::Vec2 pointer{300, 200};

    void SetUp() override {
        // The menu's fields name the objects nested under the panel. The mask starts inactive, so
        // a test that finds it active knows that the menu switched it on.
        auto roots = w.loadText(R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [800, 300]},
                {"type": "ScrollingMenu", "PageRootT": "Row", "DotRootT": "Dots", "dotPrefab": "promo_page_dot",
                 "InputMask": "Mask", "ItemPrefab": "test_scroll_page", "ButtonScrollLeft": "Left",
                 "ButtonScrollRight": "Right"}], "children": [
                {"name": "Row", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]}]},
                {"name": "Dots", "components": [{"type": "RectTransform"}]},
                {"name": "Mask", "active": false},
                {"name": "Left", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
                {"name": "Right", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]}]}]})");
        // A fatal failure leaves SetUp here and gtest then skips the test body, so the pointers
        // that are still null are not used.
        ASSERT_FALSE(roots.empty());
        engine::SceneObject* panel = roots[0]->findChild("Panel");
        menu = panel->getComponent<ScrollingMenu>();
        row = panel->findChild("Row");
        mask = panel->findChild("Mask");
        left = panel->findChild("Left")->getComponent<engine::Button>();
        right = panel->findChild("Right")->getComponent<engine::Button>();
        idle();
    }
    void display(int pages, int start) {
        menu->Display(pages, start, nullptr, [this](int p) { selections.push_back(p); });
        w.frames(2);
        // Whatever was reported while the list was being built is dropped, so a test sees only the
        // changes it causes itself.
        selections.clear();
    }
    engine::RawInput at(engine::Vec2 p, bool held) {
        engine::RawInput in;
        in.mousePosition = p;
        in.mouseButtons[0] = held;
        return in;
    }
    // A finger at p in the given phase (the window reports no mouse for it).
    engine::RawInput finger(engine::Vec2 p, engine::TouchPhase phase) {
        engine::RawInput in;
        engine::Touch t;
        t.position = p;
        t.phase = phase;
        in.touches.push_back(t);
        return in;
    }
    void idle() { w.input().setIdle(at(pointer, false)); }
    // Press, hold dx pixels to the side (the frame after which `onHold` looks), release there.
    void drag(float dx, const std::function<void()>& onHold = {}) {
        w.input().push(at(pointer, true));
        w.input().push(at({pointer.x + dx, pointer.y}, true));
        // One frame for each queued sample: the press is taken first and the move second, so the
        // row already has the whole dx when onHold looks.
        w.frames(2);
        if (onHold) onHold();
        // The release and the idle sample are both built from pointer, so it has to move first.
        // Otherwise the button would come up back at the press point.
        pointer.x += dx;
        w.input().push(at(pointer, false));
        idle();
        // Only the release's own frame runs, which lets the caller tell a change still running
        // from a row that snapped back at once.
        w.frame();
    }
    float rowX() const { return row->localPosition().x; }
};

TEST_F(ScrollingMenuTest, TheRowSitsWhereEachPageIsShown) {
    display(3, 0);
    ASSERT_EQ(menu->NumPages(), 3);
    // With x counted from the panel's middle, its edges are at -400 and 400. The first page keeps
    // 2 from the left edge (-398), a middle page is centred (-602 + 602 = 0), and the last keeps 2
    // from the right: -806 + 1004 + 200 = 398.
    EXPECT_FLOAT_EQ(rowX(), -398.f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(menu->GetItemList()[static_cast<std::size_t>(i)]->localPosition().x, 200.f + 402.f * i);
    struct Case {
        int page;
        float x;
        bool leftUsable, rightUsable;
    };
    // Page 0 comes last because the list already starts there; this way it too is reached by a
    // real change. SelectPage moves the row at once, so no frames run before the checks.
    for (const Case& c : {Case{1, -602.f, true, true}, Case{2, -806.f, true, false}, Case{0, -398.f, false, true}}) {
        SCOPED_TRACE(c.page);
        menu->SelectPage(c.page);
        EXPECT_FLOAT_EQ(rowX(), c.x);
        EXPECT_EQ(menu->CurrPageId(), c.page);
        EXPECT_EQ(left->interactable, c.leftUsable);
        EXPECT_EQ(right->interactable, c.rightUsable);
        ASSERT_EQ(menu->PageDots().size(), 3u);
        // The current page's dot has red at 1 and the others at 0.6.
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(menu->PageDots()[static_cast<std::size_t>(d)]->color.r, d == c.page ? 1.f : 0.6f);
    }
    EXPECT_EQ(selections, (std::vector<int>{1, 2, 0}));
}

TEST_F(ScrollingMenuTest, DragsEndOnThePageTheRuleSays) {
    struct Case {
        const char* what;
        int start;
        float dx;
        int end;
        bool animated;  // a change still running right after the release
        bool maskWhileHeld;
    };
    // The cases lie on both sides of three limits: the mask appears somewhere between 2 and 4
    // pixels, the way back is animated from somewhere between 5 and 30, and the page turns
    // somewhere between 30 and 80. Dragging right goes to the previous page.
    const Case cases[] = {
        {"80 right: the previous page", 2, 80, 1, true, true},
        {"80 left: the next page", 2, -80, 3, true, true},
        {"80 left on the last page: clamped", 4, -80, 4, true, true},
        {"80 right on the first page: clamped", 0, 80, 0, true, true},
        {"30: back to the same page, animated", 2, 30, 2, true, true},
        {"5: snaps back at once", 2, 5, 2, false, true},
        {"4: the mask shows", 2, -4, 2, false, true},
        {"2: the mask stays hidden", 2, 2, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        display(5, c.start);
        const float startX = rowX();
        bool maskSeen = false;
        float heldX = 0;
        drag(c.dx, [&] {
            maskSeen = mask->activeSelf();
            heldX = rowX();
        });
        EXPECT_FLOAT_EQ(heldX, startX + c.dx);  // the row follows the pointer
        EXPECT_EQ(maskSeen, c.maskWhileHeld);
        EXPECT_EQ(menu->IsPageScrollingOn(), c.animated);
        // A short drag has no animation to wait for: the row must be back in the very frame of the
        // release.
        if (!c.animated) {
            EXPECT_FLOAT_EQ(rowX(), startX);
        }
        // 40 frames of 1/60 s are about 0.67 s.
        w.frames(40);  // past the 0.5 s change
        EXPECT_FALSE(menu->IsPageScrollingOn());
        EXPECT_FALSE(mask->activeSelf());
        EXPECT_EQ(menu->CurrPageId(), c.end);
        EXPECT_FLOAT_EQ(rowX(), menu->RowXFor(c.end));
        ASSERT_FALSE(selections.empty());
        // The callback also runs when the page stays the same, both after a snap back and after a
        // clamped turn.
        EXPECT_EQ(selections.back(), c.end);
        ASSERT_EQ(menu->PageDots().size(), 5u);  // a new Display replaces the old dots
        for (int d = 0; d < 5; ++d)
            EXPECT_EQ(menu->PageDots()[static_cast<std::size_t>(d)]->color.r, d == c.end ? 1.f : 0.6f);
        menu->object().setActive(false);  // destroys the pages for the next case
        menu->object().setActive(true);
        selections.clear();
    }
}

TEST_F(ScrollingMenuTest, AFingerDragsThePagesAsTheMouseDoes) {
    using engine::TouchPhase;
    struct Case {
        const char* what;
        float dx;
        int end;
    };
    for (const Case& c : {Case{"80 right: the previous page", 80, 1}, Case{"80 left: the next page", -80, 3},
                          Case{"5: the same page", 5, 2}}) {
        SCOPED_TRACE(c.what);
        // pointer is not moved in this test, so each finger starts at the same place, and the idle
        // mouse stays there unpressed.
        display(5, 2);
        const float startX = rowX();
        w.input().push(finger(pointer, TouchPhase::Began));
        w.input().push(finger({pointer.x + c.dx, pointer.y}, TouchPhase::Moved));
        w.frames(2);
        EXPECT_FLOAT_EQ(rowX(), startX + c.dx) << "the row follows the finger";
        w.input().push(finger({pointer.x + c.dx, pointer.y}, TouchPhase::Ended));
        // One frame for the release and 40 for the change, as drag() and its caller spend
        // together.
        w.frames(41);
        EXPECT_EQ(menu->CurrPageId(), c.end);
        EXPECT_FLOAT_EQ(rowX(), menu->RowXFor(c.end));
        menu->object().setActive(false);
        menu->object().setActive(true);
    }
}

TEST_F(ScrollingMenuTest, TheStepButtonsClampAtBothEnds) {
    display(3, 0);
    // A step past the end is still a change: it runs its animation and reports page 0 again, which
    // is the leading 0 in the list at the end.
    menu->GotoPreviousPage();
    EXPECT_TRUE(menu->IsPageScrollingOn());
    w.frames(40);
    EXPECT_EQ(menu->CurrPageId(), 0);
    EXPECT_FLOAT_EQ(rowX(), -398.f);
    // Four steps from page 0 of three pages: 1, 2, then twice more 2.
    for (int i = 0; i < 4; ++i) {
        menu->GotoNextPage();
        w.frames(40);
    }
    EXPECT_EQ(menu->CurrPageId(), 2);
    EXPECT_FLOAT_EQ(rowX(), -806.f);
    EXPECT_EQ(selections, (std::vector<int>{0, 1, 2, 2, 2}));
}

TEST_F(ScrollingMenuTest, APressDuringAChangeKeepsItsCourseAndFreesThePointer) {
    display(5, 1);
    menu->GotoNextPage();
    // Five frames are about 0.08 s, well inside the 0.5 s change.
    w.frames(5);
    mask->setActive(true);
    // The second press adds no step: the list ends on page 2, not 3. What it does at once is clear
    // the scrolling flag and hide the mask, which was switched on by hand above so that this can
    // be seen.
    menu->GotoNextPage();
    EXPECT_FALSE(menu->IsPageScrollingOn());
    EXPECT_FALSE(mask->activeSelf());
    w.frames(40);
    EXPECT_EQ(menu->CurrPageId(), 2);
    EXPECT_FLOAT_EQ(rowX(), menu->RowXFor(2));
}

TEST_F(ScrollingMenuTest, ALockedMenuIgnoresThePointer) {
    display(3, 1);
    menu->SetLock(true);
    drag(-80);
    w.frames(40);
    EXPECT_EQ(menu->CurrPageId(), 1);
    // -602 is the resting place of page 1 of three, so the row has not kept any part of the drag.
    EXPECT_FLOAT_EQ(rowX(), -602.f);
}

TEST_F(ScrollingMenuTest, DisablingDestroysThePagesAtOnce) {
    display(4, 0);
    menu->object().setActive(false);
    // No frame runs in between: the pages must be gone by the time setActive returns. The dots are
    // still listed then.
    EXPECT_TRUE(row->children().empty());
    EXPECT_EQ(menu->PageDots().size(), 4u);
}

}  // namespace
