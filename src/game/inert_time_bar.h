#pragma once
// A behaviour the scenes still attach with a time bar of its own; its start and frame steps
// do nothing and nothing reads its fields (the game controller runs the real time bar).
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class timeisup : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::Image> timebar;
    float maxTime = 5.f;  // seconds
    float timeLeft = 0.f;  // seconds

protected:
    void onStart() override;
    void onFrame() override;
};

}  // namespace Skyrig
