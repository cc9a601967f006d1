#pragma once
// The demo scene's behaviour: turns its object and, with a routine, blinks a target object
// and counts the blinks in the log.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig::Demo {

class Spinner : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    float degreesPerSecond = 90.f;
    float blinkSeconds = 1.f;
    engine::Handle<engine::SceneObject> blinkTarget;

    int blinks() const { return blinks_; }

protected:
    void onStart() override;
    void onFrame() override;

private:
    engine::Routine blink();
    int blinks_ = 0;
};

}  // namespace Skyrig::Demo
