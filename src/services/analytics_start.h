#pragma once
// Switches the analytics service on when it starts and sends the one design event of the game,
// from a button. The progression events (a game started, a game failed) do not pass through
// here: the game set-up and the game controller send them directly (progression_events.h).
#include "util/singleton.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class GAManager : public Singleton<GAManager> {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

protected:
    // Submission on, then the service initialised, in this order.
    void onStart() override;

public:
    // Button: the design event "PlayBtnClicked", value 1, with the fixed fields "score" 99 and
    // "GameOver" true (not the current game's: they are the same on every press).
    void PlayBtnClicked();
};

}  // namespace Skyrig
