#pragma once
// The menu's DAILY button: pressed, the games that follow fly the day's course (the same for
// every player that day: runs/course.h) with whichever aircraft is picked next, until it is
// pressed again. Its marks show which course is chosen, and the hint under the aircraft says
// so; the choice lasts while the game runs, not from one launch to the next.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class DailyChoice : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::SceneObject> DailyON, Dailyoff;  // the marks of the day's course and the launch's
    engine::Handle<engine::Text> hint;                       // the line under the aircraft
    std::string dailyHint = "Daily course";  // followed by the day

protected:
    void onStart() override;

public:
    // Button: the day's course, or back to the launch's.
    void Daily();

private:
    void showChoice();
    std::string launchHint_;  // the hint's text as the scene set it
};

}  // namespace Skyrig
