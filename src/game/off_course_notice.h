#pragma once
// Says when the aircraft has left the course: over the canyon's rim into the open sky, or out
// beyond the land to either side. The notice (a label telling the way back: down into the
// canyon, where the rings and the ring guide's arrow lead on) shows while the aircraft is out
// and hides as soon as it is back; it reads only where the aircraft is.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class OffCourse : public engine::Behaviour {
public:
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::SceneObject> aircraft;
    engine::Handle<engine::SceneObject> notice;
    float rimHeight = 575.f;      // metres: higher than this is over the canyon's rim
    float landHalfWidth = 300.f;  // metres either side of x = 0 that the land covers

    // Whether the aircraft is out of the course now.
    bool out() const { return out_; }

protected:
    void onStart() override;
    void onFrame() override;

private:
    bool out_ = false;
};

}  // namespace Skyrig
