/*
 * Each play refills the particle list, frames carry the particles along straight lines, and the
 * list empties once their shared age reaches duration.
 */
#include "platform/effects/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace engine {

// A negative count cast to size_t would be enormous, so it is clamped before the cast.
void ParticleEffect::onCreate() { particles_.reserve(static_cast<std::size_t>(std::clamp(count, 0, kMaxCount))); }

void ParticleEffect::play() {
    ++playCount_;
    elapsed_ = 0.f;
    particles_.clear();
    // Written as a negation so that NaN is refused as well; such a play still counts in
    // playCount_.
    if (!(duration > 0.f)) {
        playing_ = false;
        return;
    }
    int n = std::max(count, 0);
    if (n > kMaxCount) {
        logWarning(concat("particle effect on \"", object().name(), "\": count ", count, " cut to ", kMaxCount));
        n = kMaxCount;
    }
    particles_.resize(static_cast<std::size_t>(n));
    const Vec3 origin = object().position();
    for (Particle& p : particles_) {
        // A direction uniform over the sphere: z uniform in -1..1, the angle about z uniform.
        const float z = Random::range(-1.f, 1.f);
        const float a = Random::range(0.f, 360.f) * kDeg2Rad;
        // Gives the direction length one, so particles leave at exactly speed: z = 0.6 gives r =
        // 0.8.
        const float r = std::sqrt(std::max(0.f, 1.f - z * z));
        p.position = origin;
        p.velocity = Vec3(r * std::cos(a), r * std::sin(a), z) * speed;
    }
    playing_ = true;
}

void ParticleEffect::stop() {
    playing_ = false;
    particles_.clear();  // keeps the storage for the next burst
}

float ParticleEffect::normalizedAge() const { return duration > 0.f ? clamp01(elapsed_ / duration) : 1.f; }

void ParticleEffect::onEnable() {
    if (playOnAwake) play();
}

void ParticleEffect::onFrame() {
    if (!playing_) return;
    const float dt = Time::deltaTime();
    elapsed_ += dt;
    // Tested before moving, so the last frame moves nothing. stop leaves elapsed_ alone, so
    // normalizedAge reads 1 after a burst runs out.
    if (elapsed_ >= duration) {
        stop();
        return;
    }
    for (Particle& p : particles_) p.position += p.velocity * dt;
}

}  // namespace engine
