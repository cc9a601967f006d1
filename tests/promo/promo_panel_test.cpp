// The more-games panel as the menu's button drives it, headless, on the bundled feed: hidden
// at start, opened with the list built and paged once, closed without losing the list, and
// opened again onto the same entries; the list follows a drag only while the panel is open.
#include "promo/promo_panel.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "promo/promo_loader.h"
#include "promo_world.h"

namespace {

class PromoPanelTest : public ::testing::Test, protected promo_testing::PromoWorld {};

TEST_F(PromoPanelTest, OpensClosesAndOpensAgainOntoTheSameList) {
    ASSERT_TRUE(w.loadScene("Menu"));
    w.frame();
    engine::SceneObject* promotion = w.engine().find("Promotion");
    ASSERT_TRUE(promotion);
    auto* panel = promotion->getComponent<Skyrig::PromoPanel>();
    auto* canvas = promotion->getComponent<engine::Canvas>();
    EXPECT_FALSE(canvas->enabled());
    auto* loader = Skyrig::LoadAds::Instance();
    ASSERT_TRUE(runUntil([&] { return loader->adRoot.size() == 3; }));

    panel->Open();
    w.frames(3);
    EXPECT_TRUE(canvas->enabled());
    auto* menu = panel->pages.get();
    ASSERT_EQ(menu->NumPages(), 3);
    const engine::SceneObject* first = menu->GetItemList()[0].get();

    panel->Close();
    EXPECT_FALSE(canvas->enabled());
    // A drag on the closed panel moves nothing. It starts on a card's name, below its
    // picture: a press on the picture is the picture button's, as every button press is.
    const float rowX = menu->PageRootT->localPosition().x;
    engine::RawInput down, up;
    down.mouseButtons[0] = true;
    down.mousePosition = {600, 225};
    up.mousePosition = {400, 225};
    w.input().push(down);
    w.input().push(up);
    w.frames(40);
    EXPECT_FLOAT_EQ(menu->PageRootT->localPosition().x, rowX);
    EXPECT_EQ(menu->CurrPageId(), 0);

    panel->Open();
    w.frames(3);
    EXPECT_TRUE(canvas->enabled());
    ASSERT_EQ(menu->NumPages(), 3);
    EXPECT_EQ(menu->GetItemList()[0].get(), first);
    EXPECT_EQ(loader->AdScrollObj->ItemList.size(), 3u);
    // Open, the same drag (200 px to the left) turns to the next page.
    w.input().push(down);
    w.input().push(up);
    w.frames(40);
    EXPECT_EQ(menu->CurrPageId(), 1);
}

}  // namespace
