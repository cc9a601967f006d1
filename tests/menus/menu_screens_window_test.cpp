// The aircraft menu's labelled balance and its two game-services buttons in a real window
// (Xvfb, Mesa's llvmpipe): the achievements screen lists each of the game's achievements, the
// unlocked one in gold, closes with its button and opens again at the next press.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game_hooks.h"
#include "platform/app/game_services_screens.h"
#include "platform/app/runtime.h"
#include "platform/app/window_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/png_file.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"
#include "services/game_service_ids.h"
#include "support/game_window_suite.h"
#include "support/screen_regions.h"

namespace {

using engine::GameServicesScreens;
using testing_support::contrastOf;
using testing_support::drawnTextBox;
using testing_support::isGold;
using testing_support::isPale;
using testing_support::isWhite;
using testing_support::PixelBox;
using testing_support::shareOf;

class MenuScreensWindowTest : public testing_support::GameWindowSuite {
protected:
    // Renders `frames` frames of "Menu" over a balance of 1234; `during` runs after each frame
    // (while the window, and so the UI font's measure, is up).
    std::optional<engine::PixelImage> shoot(const std::string& name, long frames,
                                            const std::function<void(long, engine::Engine&)>& during) {
        return playInWindow(
            screenshotRun("Menu", name, frames), [](engine::Runtime&) { engine::Prefs::setInt("coins", 1234); },
            [&](long frame, engine::Runtime& runtime) { during(frame, runtime.engine()); });
    }
};

TEST_F(MenuScreensWindowTest, TheBalanceIsLabelledAndBothServicesButtonsAreThere) {
    std::vector<std::pair<const char*, PixelBox>> boxes;
    auto shot = shoot("menu_labels", 20, [&](long frame, engine::Engine& eng) {
        if (frame == 19)
            for (const char* l : {"CoinsCaption", "LeaderboardButtonLabel", "AchievementsButtonLabel"})
                boxes.emplace_back(l, drawnTextBox(eng, l, 720));
    });
    ASSERT_TRUE(shot);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_GT(contrastOf(*shot, boxes[0].second, isPale), 0.05) << "no COINS beside the balance";
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        ASSERT_FALSE(boxes[i].second.empty()) << boxes[i].first;
        // On the button's own colour, so the share itself: the box beside it may be the next button.
        EXPECT_GT(shareOf(*shot, boxes[i].second, isWhite), 0.08) << boxes[i].first << " is not drawn";
    }
}

TEST_F(MenuScreensWindowTest, TheAchievementsScreenListsEachOneAndOpensAgainAfterClosing) {
    std::vector<std::string> states;
    std::vector<std::pair<std::string, std::string>> rows;  // title and value, as written
    std::vector<PixelBox> values;                           // where each value was drawn
    const std::string closeButton = std::string(GameServicesScreens::kAchievementsName) + GameServicesScreens::kCloseSuffix;
    auto note = [&](engine::Engine& eng) {
        states.push_back(eng.find(GameServicesScreens::kAchievementsName) ? "open" : "closed");
    };
    auto shot = shoot("achievements", 45, [&](long frame, engine::Engine& eng) {
        if (frame == 2) engine::Services::gameServices().reportProgress(Skyrig::GPGSIds::achievement_fx16_unlocked(), 100, {});
        if (frame == 5) note(eng);
        if (frame == 5) click(eng, "AchievementsButton");
        if (frame == 10) note(eng);
        if (frame == 15) click(eng, closeButton);
        if (frame == 20) note(eng);
        if (frame == 25) click(eng, "AchievementsButton");
        if (frame == 30) note(eng);
        if (frame == 44) {
            engine::SceneObject* screen = eng.find(GameServicesScreens::kAchievementsName);
            ASSERT_NE(screen, nullptr);
            for (engine::Text* t : screen->getComponentsInChildren<engine::Text>()) {
                const std::string& n = t->object().name();
                if (n == "ServicesRowTitle") rows.push_back({t->text, ""});
                if (n == "ServicesRowValue" && !rows.empty()) {
                    rows.back().second = t->text;
                    values.push_back(drawnTextBox(t->object(), 720));
                }
            }
        }
    });
    ASSERT_TRUE(shot);
    EXPECT_EQ(states, (std::vector<std::string>{"closed", "open", "closed", "open"}));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"UNLOCK THE AR-350", "LOCKED"},   {"UNLOCK THE FX-16", "UNLOCKED"},  {"UNLOCK THE MR PAPER", "LOCKED"},
        {"UNLOCK THE PHOENIX", "LOCKED"}, {"UNLOCK THE STARK 99", "LOCKED"}};
    ASSERT_EQ(rows, expected);
    ASSERT_EQ(values.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].first);
        const bool unlocked = rows[i].second == "UNLOCKED";
        if (unlocked)
            EXPECT_GT(shareOf(*shot, values[i], isGold), 0.08) << "an unlocked achievement is not in gold";
        else
            EXPECT_LT(shareOf(*shot, values[i], isGold), 0.01) << "a locked achievement is drawn in gold";
        EXPECT_GT(contrastOf(*shot, values[i], [](engine::Color c) { return c.r > 0.55f; }), 0.05) << "no value drawn";
    }
}

}  // namespace
