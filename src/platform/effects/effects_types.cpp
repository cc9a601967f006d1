/*
 * Binds the names used for scene data to the public members of the two effect components, and
 * exposes their play and stop as operations. The names are separate strings, so renaming a C++
 * member does not rename what the registry knows it by.
 */
#include "platform/effects/effects_types.h"

#include "platform/effects/animation.h"
#include "platform/effects/particle_effect.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void registerEffectsTypes(TypeRegistry& r) {
    // play is overloaded, so the cast picks the version without arguments; the bare member name
    // would be ambiguous.
    r.type<Animation>("Animation")
        .field("clip", &Animation::clip)
        .field("times", &Animation::times)
        .field("scales", &Animation::scales)
        .field("positions", &Animation::positions)
        .field("colors", &Animation::colors)
        .field("alphas", &Animation::alphas)
        .field("relative", &Animation::relative)
        .field("loop", &Animation::loop)
        .field("playOnAwake", &Animation::playOnAwake)
        .operation("play", static_cast<void (Animation::*)()>(&Animation::play))
        .operation("stop", &Animation::stop);
    // The 10000 for count repeats ParticleEffect::kMaxCount as a literal, so the two have to
    // change together.
    r.type<ParticleEffect>("ParticleEffect")
        .field("duration", &ParticleEffect::duration)
        .field("count", &ParticleEffect::count, {0, 10000})
        .field("color", &ParticleEffect::color)
        .field("speed", &ParticleEffect::speed)
        .field("size", &ParticleEffect::size, {0, 1000})
        .field("playOnAwake", &ParticleEffect::playOnAwake)
        .operation("play", &ParticleEffect::play)
        .operation("stop", &ParticleEffect::stop);
}

}  // namespace engine
