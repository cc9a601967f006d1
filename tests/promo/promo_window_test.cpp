// The more-games panel in a real window (Xvfb, Mesa's llvmpipe) at 1280 x 720, with no
// network: the menu's more-games button opens the panel over the menu, the bundled games'
// pictures show in the paged list, and the next-page button moves the list on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "game_hooks.h"
#include "platform/app/runtime.h"
#include "platform/app/window_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/png_file.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/canvas.h"
#include "promo/promo_loader.h"
#include "promo/scrolling_menu.h"
#include "support/game_window_suite.h"

namespace fs = std::filesystem;

namespace {

class PromoWindowTest : public testing_support::GameWindowSuite {
protected:
    std::optional<engine::PixelImage> shoot(const std::string& name, const std::string& scene, long frames,
                                            const std::function<void(long, engine::Engine&)>& during) {
        return playInWindow(screenshotRun(scene, name, frames), {},
                            [&](long frame, engine::Runtime& runtime) { during(frame, runtime.engine()); });
    }
};

struct Seen {
    bool canvasOn = false;
    std::size_t games = 0;
    int pages = 0;
    int page = -1;
};

TEST_F(PromoWindowTest, TheMoreGamesButtonOpensThePanelWithTheBundledGames) {
    Seen seen;
    auto shot = shoot("panel", "Menu", 70, [&](long frame, engine::Engine& eng) {
        if (frame == 30) click(eng, "MoreGamesButton");
        auto* loader = Skyrig::LoadAds::Instance();
        auto* promotion = eng.find("Promotion");
        if (!loader || !promotion) return;
        seen.canvasOn = promotion->getComponent<engine::Canvas>()->enabled();
        seen.games = loader->adRoot.size();
        if (auto* list = eng.find("PromoList")) {
            auto* menu = list->getComponent<Skyrig::ScrollingMenu>();
            seen.pages = menu->NumPages();
            seen.page = menu->CurrPageId();
        }
    });
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 1280);
    EXPECT_TRUE(seen.canvasOn);
    EXPECT_EQ(seen.games, 3u);
    EXPECT_EQ(seen.pages, 3);
    EXPECT_EQ(seen.page, 0);
    // Three cards 300 wide, 20 apart, the first 20 from the list's left edge (list 960 wide,
    // centred): picture centres at x = 330, 650, 970, their skies 100 px above the middle.
    const engine::Color harbour = shot->at(330, 230), canyon = shot->at(650, 230), lantern = shot->at(970, 230);
    EXPECT_GT(harbour.b, harbour.r + 0.25f) << "no blue harbour sky";
    EXPECT_GT(canyon.r, canyon.b + 0.25f) << "no orange canyon sky";
    EXPECT_LT(lantern.r + lantern.g, 0.5f) << "no night sky of the lanterns";
    EXPECT_GT(lantern.b, lantern.r);
    // Around the list the backdrop darkens the menu.
    const engine::Color corner = shot->at(40, 680);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.5f);
}

TEST_F(PromoWindowTest, TheNextPageButtonMovesTheListOnAndCloseHidesThePanel) {
    Seen seen;
    auto shot = shoot("paged", "Menu", 100, [&](long frame, engine::Engine& eng) {
        if (frame == 30) click(eng, "MoreGamesButton");
        if (frame == 40) click(eng, "PromoRight");
        if (frame == 90) seen.page = eng.find("PromoList")->getComponent<Skyrig::ScrollingMenu>()->CurrPageId();
        if (frame == 95) click(eng, "PromoClose");
        if (auto* promotion = eng.find("Promotion")) seen.canvasOn = promotion->getComponent<engine::Canvas>()->enabled();
    });
    ASSERT_TRUE(shot);
    EXPECT_EQ(seen.page, 1);
    EXPECT_FALSE(seen.canvasOn);
}

}  // namespace
