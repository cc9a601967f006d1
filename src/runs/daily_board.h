#pragma once
// The daily course's own best and leaderboard. It sits on the aircraft in "main" beside the
// game controller; in a game of the day's course it shows the day's badge and best ("DAILY
// 2025-06-01  BEST 42"), keeps the day's best score in the saved progress ("dailyDate" and
// "dailyBest", written together) as soon as the game passes it, and at the game's end posts
// it to the day's own leaderboard: the deployment's "gameServices.daily.leaderboardPrefix"
// and the day ("local.daily.2025-06-01" on the local board). In a game of a launch's course
// it hides the badge and does nothing.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class Point;

class DailyBoard : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::SceneObject> badge;  // shown in a daily game only
    engine::Handle<engine::Text> label;         // the day and its best

    int best() const { return best_; }
    // The leaderboard of the day `date` (20250601): "" when the deployment names none.
    static std::string leaderboardOf(int date);

protected:
    void onStart() override;
    void onFrame() override;

private:
    void show();
    Point* point_ = nullptr;
    int date_ = 0;  // the day's number; 0: no daily game
    int best_ = 0;
    bool posted_ = false;
};

}  // namespace Skyrig
