#pragma once
// The local game services' two screens in the window: the leaderboard (the local player's best
// score on each of the game's leaderboards) and the achievements (each of the game's
// achievements, unlocked or not, with the progress of those begun). A screen opens when the
// game asks the services for it and closes with its CLOSE button, which tells the services the
// screen is gone, so the next press of the game's button opens it again, with what the store
// holds by then.
//
// What the game has is read from its deployment settings, as a real services console lists
// what the game was registered with: every "gameServices.leaderboard_*" and
// "gameServices.achievement_*" key names one (its value is the identifier the store files it
// under); "gameServices.titles.<name>" gives it the title shown, else the name is turned into
// one ("achievement_fx16_unlocked" -> "FX16"). Scores the store holds under an identifier the
// settings do not name are listed too, under that identifier.
//
// The screens are scene objects kept across loads on a canvas above the game's (and below a
// full-screen ad), with a backdrop that takes every press, so nothing beneath can be pressed
// while one is open.
#include <map>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/subsystem.h"
#include "platform/services/local_game_services.h"

namespace engine {

class GameServicesScreens final : public Subsystem {
public:
    static constexpr const char* kLeaderboardName = "LeaderboardScreen";
    static constexpr const char* kAchievementsName = "AchievementsScreen";
    // The close button's object: the screen's name followed by this.
    static constexpr const char* kCloseSuffix = "Close";
    static constexpr int kSortingOrder = 950;

    // One line of a screen: a title at the left and its value at the right.
    struct Row {
        std::string title;
        std::string value;
        bool highlighted = false;  // a score, an unlocked achievement: drawn in gold
        bool operator==(const Row&) const = default;
    };

    explicit GameServicesScreens(LocalGameServices& services) : services_(services) {}
    ~GameServicesScreens() override;
    GameServicesScreens(const GameServicesScreens&) = delete;
    GameServicesScreens& operator=(const GameServicesScreens&) = delete;

    // After the frame's behaviours: opens the screens asked for, takes down those dismissed.
    void lateFrame() override;
    // Before the UI system (0) lays out and draws what this frame changed.
    int order() const override { return -5; }

    bool showing(GameServicesScreen screen) const;

    // What each screen lists, from the deployment settings and the store as they are now.
    std::vector<Row> leaderboardRows() const;
    std::vector<Row> achievementRows() const;

private:
    void open(GameServicesScreen screen);
    void close(GameServicesScreen screen);

    LocalGameServices& services_;
    std::map<GameServicesScreen, Handle<SceneObject>> open_;
};

}  // namespace engine
