// Particle bursts: how many are thrown, how long they live, where they fly, and that a burst
// played again reuses its storage.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/effects/particle_effect.h"
#include "support/test_world.h"

namespace {

using engine::ParticleEffect;
using engine::Vec3;
using testing_support::TestWorld;

// The object stands away from the origin, so particles thrown from the origin by mistake would
// fail the distance check. The speed of 4 is what that check reckons with.
ParticleEffect& burst(TestWorld& w, int count, float duration) {
    auto& o = w.engine().createObject("Boom");
    o.setPosition({5, 6, 7});
    auto& p = o.addComponent<ParticleEffect>();
    p.count = count;
    p.duration = duration;
    p.speed = 4.f;
    return p;
}

TEST(ParticleEffectTest, BurstThrowsItsCountAndLivesItsDuration) {
    TestWorld w(0.125f);
    auto& p = burst(w, 12, 0.5f);
    w.frame();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.aliveCount(), 0);
    p.play();
    EXPECT_TRUE(p.isPlaying());
    // All twelve are there straight after play(), before any frame has run: a burst is thrown
    // whole, not spread over its duration.
    EXPECT_EQ(p.aliveCount(), 12);
    EXPECT_EQ(p.playCount(), 1);
    w.frames(2);  // 0.25 s
    EXPECT_TRUE(p.isPlaying());
    EXPECT_FLOAT_EQ(p.normalizedAge(), 0.5f);
    // The directions may differ, so only the distance is checked: 4 units per second for 0.25 s is
    // 1 unit.
    for (const auto& q : p.particles())  // each flies at the effect's speed from where it was thrown
        EXPECT_NEAR(engine::distance(q.position, {5, 6, 7}), 4.f * 0.25f, 1e-4f);
    w.frames(2);  // 0.5 s: over
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.aliveCount(), 0);
    EXPECT_EQ(p.playCount(), 1);
}

TEST(ParticleEffectTest, PlayingAgainThrowsANewBurstInTheSameStorage) {
    TestWorld w(0.125f);
    auto& p = burst(w, 30, 1.f);
    w.frame();
    p.play();
    // Noted after the first play, once the storage has been filled; later bursts of the same count
    // must fit in it.
    const auto* storage = p.particles().data();
    const auto capacity = p.particles().capacity();
    // 0.375 s of a 1 s burst, so the first particles are still alive when the second burst is
    // thrown.
    w.frames(3);
    p.object().setPosition({0, 0, 0});
    p.play();  // while the first still flies
    EXPECT_EQ(p.playCount(), 2);
    // 30 and not 60: a new burst replaces the one in flight.
    EXPECT_EQ(p.aliveCount(), 30);
    EXPECT_FLOAT_EQ(p.elapsed(), 0.f);
    EXPECT_EQ(p.particles().data(), storage);
    EXPECT_EQ(p.particles().capacity(), capacity);
    for (const auto& q : p.particles()) EXPECT_EQ(q.position, Vec3(0, 0, 0));  // thrown from the new place
    // Stopping removes the particles at once but keeps their memory, as the play after it shows by
    // the unchanged address.
    p.stop();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.aliveCount(), 0);
    p.play();
    EXPECT_EQ(p.particles().data(), storage);
    EXPECT_EQ(p.playCount(), 3);
}

// A count of zero or less throws nothing but still plays out its duration. A duration of 0 ends
// within play() itself, with no frame needed. A count over kMaxCount is cut to it, and only that
// row warns.
TEST(ParticleEffectTest, OddSceneValues) {
    struct Case {
        const char* what;
        int count;
        float duration;
        bool playing;
        int alive;
        bool warns;
    } cases[] = {
        {"no particles: still times its duration", 0, 1.f, true, 0, false},
        {"negative count", -3, 1.f, true, 0, false},
        {"no duration: over at once", 10, 0.f, false, 0, false},
        {"count above the cap", ParticleEffect::kMaxCount + 1, 1.f, true, ParticleEffect::kMaxCount, true},
    };
    for (const auto& c : cases) {
        TestWorld w(0.125f);
        auto& p = burst(w, c.count, c.duration);
        w.frame();
        engine::LogCapture log;
        p.play();
        EXPECT_EQ(p.isPlaying(), c.playing) << c.what;
        EXPECT_EQ(p.aliveCount(), c.alive) << c.what;
        // Even a burst with no particles or no duration counts as played.
        EXPECT_EQ(p.playCount(), 1) << c.what;
        EXPECT_EQ(log.containsSubstring("cut to"), c.warns) << c.what;
    }
}

}  // namespace
