#pragma once
// Keeps the saved best score at hand and posts it to the best-score leaderboard. It sits on the
// aircraft's object in the main scene beside the game controller, which posts at a crash, a
// retry and a return to the menu.
#include "platform/core/behaviour.h"
#include "progress/progress_keys.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class GPGSLeaderboard : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    // The saved best score as read at this behaviour's last frame step (so up to a frame behind
    // the store).
    int highscr = 0;

protected:
    // Follows the saved best score ("Highscore").
    void onFrame() override;

public:
    // Posts `highscr`, unless it is 0: a player who never scored has nothing to post.
    void UpdateLeaderboard();
    // Button: the services' leaderboard screen.
    void Openleaderboard();

private:
    KeptRead storedBest_{Highscore};
};

}  // namespace Skyrig
