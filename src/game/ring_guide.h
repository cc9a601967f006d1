#pragma once
// A guide to the next ring while it is off the screen: an arrowhead at the screen's edge, on
// the line from the screen's middle towards the ring and turned to point along it, in the
// ring's own colour. The next ring is, of the rings ahead of the aircraft (further along +z,
// the way the course runs) and within `reach` of it along z, the nearest along z; a ring
// behind the camera is guided to the way it lies, round behind. Hidden while there is none,
// while it is on the screen, and while another ring ahead is on the screen no more than
// `inViewBeyond` further on (a fork's other way, the ring after it): the player has a ring to
// fly at. It reads only where things are and draws only its arrow, and does nothing where
// nothing is shown (a headless run).
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class RingGuide : public engine::Behaviour {
public:
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::SceneObject> aircraft;
    engine::Handle<engine::Camera> cam;       // the player's view; the main camera when not set
    engine::Handle<engine::RectTransform> arrow;  // its picture points up
    std::vector<std::string> ringTags{"Ring", "bonus"};
    float reach = 900.f;       // along z, ahead of the aircraft
    float edgeMargin = 60.f;   // pixels from the screen's edge to the arrow's middle
    float inViewBeyond = 250.f;  // along z, beyond the next ring

    // The ring guided to this frame, or null.
    const engine::SceneObject* target() const { return target_.get(); }

protected:
    void onStart() override;
    void onFrame() override;

private:
    // The next ring, and whether a ring to fly at is on the screen.
    engine::SceneObject* nextRing(const engine::Camera& view, bool& ringInView);
    void point(engine::Vec3 screenPoint);

    std::vector<engine::SceneObject*> found_;  // reused each frame
    engine::Handle<engine::SceneObject> target_;
};

}  // namespace Skyrig
