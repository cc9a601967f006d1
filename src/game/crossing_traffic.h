#pragma once
// Traffic that crosses the valley: its object swings to and fro along its own forward axis about
// the place it started from, as a sine of game time, through a kinematic physics body (so what
// it meets is met at its true speed). The bot reads positionAt to see where it will be.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class Crossing : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    float span = 60.f;   // metres either side of the starting place
    float speed = 20.f;  // metres per second as it passes the middle
    float phase = 0.f;   // where in its swing it starts, in turns (0.25: at the right end)

    // Where the object is `seconds` of game time from the start of its swing (before it has
    // started: where it stands).
    engine::Vec3 positionAt(float seconds) const;
    float elapsed() const { return elapsed_; }

protected:
    void onStart() override;
    void onPhysicsStep() override;

private:
    engine::Vec3 origin_{0};
    engine::Vec3 axis_{1, 0, 0};
    float elapsed_ = 0.f;
    bool started_ = false;
};

}  // namespace Skyrig
