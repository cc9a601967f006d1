// What the main scene writes and shows over the flight, in a real window (Xvfb, Mesa's
// llvmpipe) with the bot flying: the labels beside the HUD's numbers and on the game-over
// menu with its NEW BEST, the pause's dim with its PAUSED above the aim marker (and the clear
// picture after resuming), and the leaderboard screen, which shows a stored score, closes with its button
// and opens again.
// Texts are found where the UI font's measure laid them out, not by comparing whole pictures.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/aim_markers.h"
#include "game/game_controller.h"
#include "game_hooks.h"
#include "platform/app/game_services_screens.h"
#include "platform/app/runtime.h"
#include "platform/app/window_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/png_file.h"
#include "platform/services/services.h"
#include "platform/ui/rect_transform.h"
#include "services/game_service_ids.h"
#include "support/game_window_suite.h"
#include "support/screen_regions.h"

namespace {

using engine::GameServicesScreens;
using testing_support::brightnessOf;
using testing_support::contrastOf;
using testing_support::drawnTextBox;
using testing_support::isGold;
using testing_support::isPale;
using testing_support::isWhite;
using testing_support::PixelBox;
using testing_support::shareOf;

struct Shot {
    engine::PixelImage picture;
    std::map<std::string, PixelBox> labels;  // where each label asked for was drawn at the last frame
};

// Stops the HUD placing its markers and lays the aim marker over the whole rectangle of `name`,
// painted solid red (its picture is a white circle), so that what covers what shows.
void coverWithAimMarker(engine::Engine& eng, const std::string& name) {
    auto* hud = eng.findObjectOfType<Skyrig::Demo::Hud>();
    ASSERT_NE(hud, nullptr);
    hud->setEnabled(false);
    engine::SceneObject* marker = eng.find("AimMarker");
    engine::SceneObject* covered = eng.find(name);
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(covered, nullptr) << name;
    const auto& c = *covered->getComponent<engine::RectTransform>();
    auto& r = *marker->getComponent<engine::RectTransform>();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.sizeDelta = c.sizeDelta;
    r.setAnchoredPosition(c.anchoredPosition);
    auto* image = marker->getComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    image->sprite.clear();
    image->color = engine::Color{1.f, 0.35f, 0.25f, 0.75f};
}

// The red it is painted.
bool isMarkerRed(engine::Color c) { return c.r > 0.6f && c.g < 0.5f && c.b < 0.45f; }

class GameScreensWindowTest : public testing_support::GameWindowSuite {
protected:
    // Renders `frames` frames of "main" with the bot; `during` runs after each frame.
    std::optional<Shot> shoot(const std::string& name, long frames, const std::vector<std::string>& labels,
                              const std::function<void(long, engine::Engine&)>& during = {}, int savedBest = 3) {
        engine::CommandLine cl = screenshotRun("main", name, frames);
        cl.bot = true;
        Shot shot;
        auto picture = playInWindow(
            cl,
            [&](engine::Runtime&) {
                engine::Prefs::setInt("done", 1);  // a player who has been through the instruction panels
                engine::Prefs::setInt("Highscore", savedBest);
                engine::Prefs::setInt("coins", 500);
            },
            [&](long frame, engine::Runtime& runtime) {
                if (during) during(frame, runtime.engine());
                if (frame == frames - 1)
                    for (const auto& l : labels) shot.labels[l] = drawnTextBox(runtime.engine(), l, 720);
            });
        if (!picture) return std::nullopt;
        shot.picture = std::move(*picture);
        return shot;
    }
};

// The world below the aircraft, clear of the HUD.
constexpr PixelBox kGround{380, 560, 900, 700};

TEST_F(GameScreensWindowTest, TheHudsNumbersAreLabelledAndPausingDimsTheGameUntilResumed) {
    const std::vector<std::string> labels = {"ScoreCaption", "ScoreText", "BestCaption", "BestText", "PausedText"};
    auto flying = shoot("labels", 60, labels);
    ASSERT_TRUE(flying);
    ASSERT_EQ(flying->picture.width, 1280);
    for (const char* white : {"ScoreCaption", "ScoreText"}) {
        const PixelBox b = flying->labels[white];
        ASSERT_FALSE(b.empty()) << white;
        EXPECT_GT(contrastOf(flying->picture, b, isWhite), 0.05) << white << " is not drawn where it was laid out";
    }
    for (const char* gold : {"BestCaption", "BestText"}) {
        const PixelBox b = flying->labels[gold];
        ASSERT_FALSE(b.empty()) << gold;
        EXPECT_GT(contrastOf(flying->picture, b, isGold), 0.05) << gold << " is not drawn where it was laid out";
    }
    // The caption and its number sit apart: the caption above the score, beside the best.
    EXPECT_LE(flying->labels["ScoreCaption"].y1, flying->labels["ScoreText"].y0 + 2);
    EXPECT_LE(flying->labels["BestCaption"].x1, flying->labels["BestText"].x0);
    EXPECT_TRUE(flying->labels["PausedText"].empty()) << "PAUSED shows while flying";

    // The aim marker may fly anywhere, over the word too: PAUSED is drawn above it.
    auto paused = shoot("paused", 60, labels, [](long frame, engine::Engine& eng) {
        if (frame == 40) click(eng, "PauseButton");
        if (frame == 41) coverWithAimMarker(eng, "PausedText");
    });
    ASSERT_TRUE(paused);
    const PixelBox pausedText = paused->labels["PausedText"];
    ASSERT_FALSE(pausedText.empty());
    EXPECT_GT(shareOf(paused->picture, pausedText, isMarkerRed), 0.4) << "the aim marker is not over the word";
    EXPECT_GT(shareOf(paused->picture, pausedText, isWhite), 0.12) << "no PAUSED, or PAUSED under the aim marker";
    const float clear = brightnessOf(flying->picture, kGround), dimmed = brightnessOf(paused->picture, kGround);
    EXPECT_LT(dimmed, 0.6f * clear) << "the world is not dimmed: " << dimmed << " against " << clear;
    // The numbers stay readable above the dim.
    EXPECT_GT(contrastOf(paused->picture, paused->labels["ScoreText"], isWhite), 0.05);

    auto resumed = shoot("resumed", 60, labels, [](long frame, engine::Engine& eng) {
        if (frame == 30) click(eng, "PauseButton");
        if (frame == 40) click(eng, "ResumeButton");
    });
    ASSERT_TRUE(resumed);
    EXPECT_TRUE(resumed->labels["PausedText"].empty());
    EXPECT_LT(shareOf(resumed->picture, pausedText, isWhite), 0.02) << "PAUSED stays after resuming";
    EXPECT_GT(brightnessOf(resumed->picture, kGround), 0.8f * clear) << "the dim stays after resuming";
}

TEST_F(GameScreensWindowTest, TheGameOverMenuLabelsItsFigures) {
    const std::vector<std::string> labels = {"ScoreOverCaption", "Score2",         "BestOverCaption", "BestOverText",
                                             "CoinsCaption",     "CoinsText",      "BalanceCaption",  "BalanceText",
                                             "NewBest"};
    std::map<std::string, std::string> written;
    auto shot = shoot("game_over_figures", 120, labels, [&](long frame, engine::Engine& eng) {
        if (frame == 29) eng.findObjectOfType<Skyrig::Point>()->displayScore = 7;  // a game of 7 points
        if (frame == 30) diveIntoTheGround(eng);
        if (frame == 119)
            for (const char* l : {"Score2", "BestOverText", "CoinsText", "BalanceText"})
                written[l] = eng.find(l)->getComponent<engine::Text>()->text;
    }, 5);
    ASSERT_TRUE(shot);
    EXPECT_EQ(written, (std::map<std::string, std::string>{
                           {"Score2", "7"}, {"BestOverText", "7"}, {"CoinsText", "70"}, {"BalanceText", "570"}}));
    ASSERT_FALSE(shot->labels["NewBest"].empty()) << "7 beats the best of 5, yet no NEW BEST";
    EXPECT_GT(contrastOf(shot->picture, shot->labels["NewBest"], isGold), 0.05) << "NEW BEST is not drawn";
    for (const char* caption : {"ScoreOverCaption", "BestOverCaption", "CoinsCaption", "BalanceCaption"}) {
        ASSERT_FALSE(shot->labels[caption].empty()) << caption;
        EXPECT_GT(contrastOf(shot->picture, shot->labels[caption], isPale), 0.05) << caption << " is not drawn";
    }
    for (const char* number : {"Score2", "BestOverText"}) {
        ASSERT_FALSE(shot->labels[number].empty()) << number;
        EXPECT_GT(contrastOf(shot->picture, shot->labels[number], isWhite), 0.05) << number << " is not drawn";
    }
    for (const char* coins : {"CoinsText", "BalanceText"}) {
        ASSERT_FALSE(shot->labels[coins].empty()) << coins;
        EXPECT_GT(contrastOf(shot->picture, shot->labels[coins], isGold), 0.05) << coins << " is not drawn";
    }
    // Each caption above its own figure.
    for (auto [caption, number] : {std::pair{"ScoreOverCaption", "Score2"}, std::pair{"BestOverCaption", "BestOverText"},
                                   std::pair{"CoinsCaption", "CoinsText"}, std::pair{"BalanceCaption", "BalanceText"}}) {
        EXPECT_LE(shot->labels[caption].y1, shot->labels[number].y0 + 2) << caption;
        EXPECT_LT(std::abs((shot->labels[caption].x0 + shot->labels[caption].x1) -
                           (shot->labels[number].x0 + shot->labels[number].x1)),
                  8)
            << caption << " is not over " << number;
    }
}

TEST_F(GameScreensWindowTest, TheLeaderboardShowsTheStoredScoreClosesAndOpensAgain) {
    constexpr long kStored = 4321;
    std::vector<std::string> states;  // the screen's state at each step
    std::string shownScore;
    auto note = [&](engine::Engine& eng) {
        states.push_back(eng.find(GameServicesScreens::kLeaderboardName) ? "open" : "closed");
    };
    auto steps = [&](long frame, engine::Engine& eng) {
        if (frame == 2) engine::Services::gameServices().reportScore(kStored, Skyrig::GPGSIds::leaderboard_highscore(), {});
        if (frame == 30) diveIntoTheGround(eng);
        if (frame == 90) note(eng);
        if (frame == 90) click(eng, "LeaderboardButton");
        if (frame == 95) note(eng);
        if (frame == 100) click(eng, std::string(GameServicesScreens::kLeaderboardName) + GameServicesScreens::kCloseSuffix);
        if (frame == 105) note(eng);
        if (frame == 110) click(eng, "LeaderboardButton");
        if (frame == 115) note(eng);
        if (frame == 125) shownScore = eng.find("ServicesRowValue")->getComponent<engine::Text>()->text;
    };
    // The screen's rows are all called alike; the score is the first row's value.
    auto shot = shoot("leaderboard", 130, {"ServicesTitle", "ServicesRowValue", "ServicesRowTitle"}, steps);
    ASSERT_TRUE(shot);
    EXPECT_EQ(states, (std::vector<std::string>{"closed", "open", "closed", "open"}));
    EXPECT_GT(shareOf(shot->picture, shot->labels["ServicesTitle"], isGold), 0.1) << "no LEADERBOARD title";
    EXPECT_GT(shareOf(shot->picture, shot->labels["ServicesRowTitle"], isWhite), 0.08) << "no board title";
    const PixelBox value = shot->labels["ServicesRowValue"];
    EXPECT_GT(shareOf(shot->picture, value, isGold), 0.08) << "no stored score";
    EXPECT_EQ(shownScore, std::to_string(kStored));

    // Closed, the game-over menu shows again where the screen was.
    auto closed = shoot("leaderboard_closed", 110, {"GameOverText"}, [&](long frame, engine::Engine& eng) {
        if (frame == 30) diveIntoTheGround(eng);
        if (frame == 90) click(eng, "LeaderboardButton");
        if (frame == 100) click(eng, std::string(GameServicesScreens::kLeaderboardName) + GameServicesScreens::kCloseSuffix);
    });
    ASSERT_TRUE(closed);
    EXPECT_GT(shareOf(closed->picture, closed->labels["GameOverText"], isWhite), 0.1) << "the menu is still covered";
    EXPECT_LT(shareOf(closed->picture, value, isGold), 0.02) << "the score is still drawn after closing";
}

}  // namespace
