#pragma once
// A burst of particles, set in the scene: play() throws `count` particles from the object's
// position in random directions at `speed`, and they live `duration` seconds of game time.
// Particles are kept in world space (a burst stays where it was thrown when its object moves
// on) with only a position and a velocity each; all of a burst share one age. The storage is
// made when the effect is created, for the count set then, and reused: plays allocate nothing
// (a count raised later grows it once).
// Headless runs only count and time the bursts; the renderer draws the positions.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace engine {

class ParticleEffect final : public Behaviour {
public:
    static constexpr int kMaxCount = 10000;  // a larger count from a scene is cut to this

    float duration = 1.f;  // seconds a burst lives
    int count = 20;        // particles per burst
    Color color;
    float speed = 5.f;  // units per second
    float size = 0.5f;  // units across
    bool playOnAwake = false;  // plays each time it is enabled

    struct Particle {
        Vec3 position{0.f};
        Vec3 velocity{0.f};
    };

    // Throws a new burst (a playing one is replaced).
    void play();
    // Ends the burst at once; its particles are gone.
    void stop();
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    // Seconds since the burst was thrown, and that as a fraction of duration (0..1).
    float elapsed() const { return elapsed_; }
    float normalizedAge() const;
    // The living particles (empty when not playing).
    const std::vector<Particle>& particles() const { return particles_; }
    int aliveCount() const { return static_cast<int>(particles_.size()); }

protected:
    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    int playCount_ = 0;
    float elapsed_ = 0.f;
};

}  // namespace engine
