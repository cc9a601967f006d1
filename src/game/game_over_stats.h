#pragma once
// The figures of the game-over menu that the game controller does not write itself: the best
// score and the coin balance as stored (so a rewarded video's 200 shows as soon as it is paid),
// and a "new best" mark when this game beat the best that was stored when it began. It sits on
// an object that is active from the start, so it knows that best before the flight changes it.
#include "game/game_controller.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"
#include "progress/progress_keys.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class GameOverStats : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<Point> point;                // whose score is compared with the old best
    engine::Handle<engine::Text> best;          // the stored best score
    engine::Handle<engine::Text> balance;       // the stored coin balance
    engine::Handle<engine::SceneObject> newBest;  // shown while this game's score beats the old best

protected:
    void onStart() override;
    void onFrame() override;

public:
    // The best score stored when the game began.
    int bestBefore() const { return bestBefore_; }

private:
    int bestBefore_ = 0;
    // The figures last written; a label is rewritten only when its figure changes.
    int shownBest_ = -1;
    int shownBalance_ = -1;
    bool written_ = false;
    KeptRead storedBest_{Highscore};
    KeptRead storedBalance_{Coins};
};

}  // namespace Skyrig
