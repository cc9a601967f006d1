/*
 * Ties the promotion's component classes to the names scene files use: each class gets a type
 * name, and under it the listed members get a string apiece. Fields go in as member pointers and
 * operations as member functions, so both can be reached by string on an object of that type. The
 * strings stand apart from the C++ names: a member can be renamed freely while its string stays,
 * but changing a string cuts off the scenes that use it.
 */
#include "promo/promo_types.h"

#include "platform/scene_io/type_registry.h"
#include "promo/editor_only_toggle.h"
#include "promo/game_list_builder.h"
#include "promo/list_entry.h"
#include "promo/promo_canvas_toggle.h"
#include "promo/promo_loader.h"
#include "promo/promo_panel.h"
#include "promo/promo_spot.h"
#include "promo/scrolling_menu.h"

namespace Skyrig {

void registerPromoTypes(engine::TypeRegistry& r) {
    r.type<LoadAds>("LoadAds")
        .field("AdJsonUrl", &LoadAds::AdJsonUrl)
        .field("AdScroller", &LoadAds::AdScroller)
        .field("MoreGameImg", &LoadAds::MoreGameImg)
        .field("AdScrollObj", &LoadAds::AdScrollObj)
        .field("defaultImg", &LoadAds::defaultImg)
        .field("defaultGameName", &LoadAds::defaultGameName)
        .field("defaultUrl", &LoadAds::defaultUrl)
        .field("MoreGame", &LoadAds::MoreGame)
        .operation("AdStartAfterFewSecond", &LoadAds::AdStartAfterFewSecond)
        .operation("OpenMoreGameScroll", &LoadAds::OpenMoreGameScroll);
    r.type<AdSpot>("AdSpot")
        .field("AdImg", &AdSpot::AdImg)
        .field("AdBttn", &AdSpot::AdBttn)
        .field("AdText", &AdSpot::AdText);
    // Only the settings are listed. selfRect and the screen size are run-time state, and
    // OnClickAds is not an operation here, so a scene cannot name it through this table.
    r.type<AdVisible>("AdVisible")
        .field("adImg", &AdVisible::adImg)
        .field("adText", &AdVisible::adText)
        .field("adBtn", &AdVisible::adBtn)
        .field("BubbleMovement", &AdVisible::BubbleMovement)
        .field("horizontalSpeed", &AdVisible::horizontalSpeed)
        .field("verticalSpeed", &AdVisible::verticalSpeed)
        .field("offset", &AdVisible::offset);
    r.type<AdScroller>("AdScroller")
        .field("ItemPrefab", &AdScroller::ItemPrefab)
        .field("PageRootT", &AdScroller::PageRootT);
    r.type<moregames>("moregames").operation("disablebutton", &moregames::disablebutton);
    // The name alone is registered, with no fields or operations.
    r.type<ToggleZephGames>("ToggleZephGames");
    // ScrollingMenu::registerType holds the same table, so a change to either list has to be made
    // in both.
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
    r.type<PromoPanel>("PromoPanel")
        .field("canvas", &PromoPanel::canvas)
        .field("pages", &PromoPanel::pages)
        .field("startHidden", &PromoPanel::startHidden)
        .operation("Open", &PromoPanel::Open)
        .operation("Close", &PromoPanel::Close);
}

}  // namespace Skyrig
