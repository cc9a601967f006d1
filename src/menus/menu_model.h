#pragma once
// An aircraft model shown on a card of the menu: each frame it is placed in front of the main
// camera, behind the centre of its card, and scaled so that it spans `fill` of the card's
// smaller side whatever the screen's size or shape; it turns slowly about the vertical. The
// lock cover and the labels are drawn over it by the UI.
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class MenuModel : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::RectTransform> card;  // the UI rectangle it sits behind
    float distance = 40.f;          // metres in front of the camera
    float fill = 0.7f;              // share of the card's smaller side the model spans
    float modelLength = 10.f;       // the mesh's largest extent at scale 1, metres
    float degreesPerSecond = 30.f;  // turn about the vertical; 0 holds it still

protected:
    void onFrame() override;

private:
    float heading_ = 210.f;
};

}  // namespace Skyrig
