#pragma once
// Shows what a ring gave where it was passed: a label with "+1" (or "+5" for a gold ring) at
// the ring's place on the screen at that moment, rising and fading over `seconds` of real
// time (the tutorial's slowed lessons do not stretch it). On the aircraft beside its flight
// controller, it hears the same trigger entries: a tag "bonus" is a gold ring, any other tag
// that starts with "Ring" a ring ("Ring" in a game, "Ring1" to "Ring8" in the tutorial). It
// changes nothing but its label (and its shadow, a dark copy a little below and to the right,
// which keeps it readable on the sky).
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class RingPoints : public engine::Behaviour {
public:
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::Text> label;
    engine::Handle<engine::Text> shadow;   // may be left empty
    engine::Handle<engine::Camera> cam;  // the player's view; the main camera when not set
    float seconds = 0.9f;                 // how long a label shows
    float lift = 40.f;                    // pixels above the ring's place where it starts
    float rise = 70.f;                    // pixels it rises over that time
    engine::Color ringColor{1.f, 1.f, 1.f, 1.f};
    engine::Color bonusColor{1.f, 0.85f, 0.25f, 1.f};

protected:
    void onStart() override;
    void onFrame() override;

public:
    void onTriggerEnter(engine::Collider& other) override;

private:
    void show(int points, engine::Vec3 where);
    void hide();

    engine::Vec2 at_{0};
    float age_ = -1.f;  // seconds since the last ring, or below 0 when no label shows
};

}  // namespace Skyrig
