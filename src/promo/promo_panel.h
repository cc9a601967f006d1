#pragma once
// The more-games panel as the menus open it: shows the promotion canvas (ToggleZephGames),
// asks the loader for the list of games (built once), and on the first opening pages that
// list with the scrolling menu (Display with no pages of its own: the list entries are the
// pages). Closing hides the canvas and locks the scrolling menu, so nothing is destroyed and
// the next opening shows the same list.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "promo/promo_canvas_toggle.h"
#include "promo/scrolling_menu.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class PromoPanel : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<ToggleZephGames> canvas;
    engine::Handle<ScrollingMenu> pages;  // may be absent: the list is shown unpaged
    bool startHidden = true;

    // Bound to the more-games buttons and the panel's close button.
    void Open();
    void Close();

    bool isOpen() const { return open_; }

protected:
    void onStart() override;

private:
    bool open_ = false;
    bool paged_ = false;
};

}  // namespace Skyrig
