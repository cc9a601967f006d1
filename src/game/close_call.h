#pragma once
// A near miss felt: when the aircraft has come within `reach` of something that ends a flight
// (an object tagged "Finish": the canyon's rock and floor, a bridge, the traffic) and flown on
// clear of it, the screen's edge glows and a rush of air sounds, both the stronger the nearer
// it came. Each frame eight rays go out across the aircraft's path (either side, above, below
// and the four between), from just outside its body; a close pass ends when none finds such
// an object for `clearSeconds`. After a crash, and where nothing is shown (a headless run), it
// casts no rays. It only looks and shows: its rays
// change nothing, and its sound plays on a source of its own rather than through the sound
// library (whose spread of volume and pitch draws on the game's random numbers).
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class CloseCall : public engine::Behaviour {
public:
    static void registerType(engine::TypeRegistry& registry);

    engine::Handle<engine::Image> glow;         // over the whole screen, clear in its middle
    engine::Handle<engine::AudioSource> sound;  // "Whoosh"
    float reach = 14.f;          // metres from the aircraft's middle
    float bodyRadius = 2.f;      // where the rays start: outside the aircraft's own collider
    float clearSeconds = 0.25f;  // clear for this long, a close pass is over
    float glowSeconds = 0.6f;    // the glow fades over this long

    // How near the current close pass has come (metres), or none while there is no close pass.
    float nearest() const { return nearest_; }
    // Close passes flown through so far.
    int passes() const { return passes_; }

protected:
    void onStart() override;
    void onFrame() override;

public:
    void onCollisionEnter(engine::Collision& collision) override;

private:
    // The distance to the nearest "Finish" object along the eight rays, or above reach.
    float look() const;
    void felt(float nearest);

    float nearest_ = -1.f;   // below 0: no close pass under way
    float clearFor_ = 0.f;   // seconds since a ray last found something
    float glowAge_ = -1.f;   // below 0: no glow
    float glowStrength_ = 0.f;
    float glowAlpha_ = 1.f;  // the glow's alpha as the scene set it
    int passes_ = 0;
    bool crashed_ = false;
};

}  // namespace Skyrig
