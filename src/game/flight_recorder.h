#pragma once
// Samples the aircraft's path every frame and, when it is destroyed (a scene change, or the
// engine's teardown at the end of a headless run), prints one summary line to stdout:
//
//   path frames=N seconds=S distance=D start=(x,y,z) end=(x,y,z) max_speed=V heading=H
//
// seconds is the game time the sampled frames covered, distance the length of the
// sampled path, max_speed the highest speed seen (the aircraft's body's, or
// else its movement in one frame; units per second), heading the compass
// direction of the nose at the last sample (degrees, 0 along +z, 90 along +x).
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig::Demo {

class FlightRecorder : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::SceneObject> aircraft;  // none: the recorder's own object

protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

public:
    int frames() const { return frames_; }
    float seconds() const { return seconds_; }
    float distance() const { return distance_; }
    float maxSpeed() const { return maxSpeed_; }
    engine::Vec3 start() const { return start_; }
    engine::Vec3 end() const { return last_; }
    float heading() const;
    // The summary line, without its line break.
    std::string summary() const;

private:
    const engine::SceneObject* target() const;

    bool followsOwnObject_ = false;  // no aircraft was set in the scene
    bool started_ = false;
    int frames_ = 0;
    float seconds_ = 0.f;
    float distance_ = 0.f;
    float maxSpeed_ = 0.f;
    engine::Vec3 start_{0};
    engine::Vec3 last_{0};
    // Kept from the last sample: the aircraft may be gone by the time the summary is printed.
    engine::Vec3 lastForward_{0, 0, 1};
};

}  // namespace Skyrig::Demo
