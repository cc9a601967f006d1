#pragma once
// The bot that plays the whole road like a player, for `skyrig --headless --bot --road`:
// from the opening scene to the menu, where it picks the best aircraft it owns (the dearest);
// one game, flown by the ring bot; at game over it watches the rewarded video to its end when
// one is ready (the reward button is usable), then leaves by the game-over menu's MENU button; back
// in the menu it buys the cheapest aircraft it can afford, if any, and is done. Every press is
// a tap on the button through the input layer. The tutorial, when it is due, is flown like a
// game: the ring bot answers each lesson's panel with its button and flies the numbered rings
// in order, and the road player presses PLAY on the ready-to-fly panel (EndTuturial), or, told
// to skip it, SKIP on the opening panel. Told to play several roads, it goes on from the menu
// after each purchase as from its first visit: a soak of the whole game in one run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input_state.h"
#include "players/button_tapper.h"
#include "players/ring_bot.h"

namespace Skyrig {

// What a road run did, for its summary line; shared by the player and the summary.
struct RoadTally {
    int balanceAtStart = 0;
    std::vector<int> ownedAtStart;  // aircraft 1..6 owned when the run began
    int roads = 0;                  // roads played to their end
    int games = 0;                  // games played to their end
    int rewarded = 0;               // coins paid for rewarded videos watched at game over
    bool done = false;              // the player has nothing more to do

    // The last line of a road run, e.g.
    // road seed=7 scenes=Opening>Menu>main>Menu plane=1 games=1 coins=170 rewarded=200 spent=900 balance=530 unlocked=1,2 tut=0
    std::string summary(std::uint64_t seed, const std::vector<std::string>& scenes) const;
};

// Aircraft 1..6 owned now (the first always).
std::vector<int> ownedAircraft();

class RoadPlayer : public engine::InputSource {
public:
    // Seconds a person looks at a menu before pressing, and waits on the game-over menu.
    float lookSeconds = 0.5f;
    float gameOverSeconds = 1.5f;
    // Longest wait for a video's reward notice before the bot gives up and goes on.
    float videoSeconds = 60.f;
    // Seconds of one game after which the pilot gives up and dives: the ring bot can fly some
    // courses for hours, and a road (or a soak of roads) must come back to the menu.
    float giveUpSeconds = 900.f;

    // The buttons of the tutorial's lesson panels, which the ring bot answers.
    static const std::vector<std::string>& tutorialPanelButtons();

    explicit RoadPlayer(std::shared_ptr<RoadTally> tally, bool skipTutorial = false, int roads = 1);
    void read(engine::RawInput& out, float unscaledDeltaTime) override;

private:
    void inMenu();
    void inGame(engine::RawInput& out, float unscaledDeltaTime);
    void inTutorial(engine::RawInput& out, float unscaledDeltaTime);
    bool tapNamed(const std::string& name);

    std::shared_ptr<RoadTally> tally_;
    std::unique_ptr<RingBot> ring_;
    ButtonTapper tapper_;
    std::string scene_;
    int menuVisits_ = 0;
    int roadsToPlay_ = 1;
    float sceneSeconds_ = 0.f;
    float overSeconds_ = -1.f;  // unscaled seconds since this game ended; -1 while it runs
    float panelSeconds_ = 0.f;  // unscaled seconds the tutorial's last button has been there
    bool skipTutorial_ = false;
    float videoSeconds_ = -1.f; // unscaled seconds since the reward button was pressed; -1 before
    bool rewardCounted_ = false;  // this game's video has been paid and counted
    bool acted_ = false;        // this scene's press has been made
};

}  // namespace Skyrig
