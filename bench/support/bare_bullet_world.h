#pragma once
// A Bullet world driven by hand, with no layer over it: the yardstick bench_physics measures
// the layer against. It builds the kinds of bodies the game has (an aircraft, height-field
// chunks, box tiles, kinematic boxes) with the Bullet settings the layer would give them, and
// steps them the way a hand-written Bullet loop does. Not for game code.
#include <memory>

#include "platform/core/math.h"

namespace bench_support {

class BareBulletWorld {
public:
    // `updateStaticBoxes` false: the world leaves the bounding boxes of bodies that do not move
    // alone each step (Bullet's setForceUpdateAllAabbs(false)), as the game's physics world does.
    explicit BareBulletWorld(bool updateStaticBoxes = true);
    ~BareBulletWorld();
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    // Each returns an id for the calls below. `heights` (samplesX * samplesZ, row by row along
    // x) must outlive the chunk; sample (0, 0) is at `corner`.
    int addHeightField(engine::Vec3 corner, int samplesX, int samplesZ, float cellSize, const float* heights);
    int addBox(engine::Vec3 center, engine::Vec3 size);
    int addKinematicBox(engine::Vec3 center, engine::Vec3 size);
    int addSphere(engine::Vec3 center, float radius);
    // A box or ball that reports what overlaps it and pushes nothing back (touchingPairs).
    int addTriggerBox(engine::Vec3 center, engine::Vec3 size);
    int addTriggerSphere(engine::Vec3 center, float radius);
    // A 1.5 x 0.5 x 3 m box with a wing capsule across x (radius 0.25, 6 m), no gravity: the
    // physics bench's aircraft. Bullet sweeps a fast body (motion clamping and predictive
    // contacts) only when its shape is convex, so this compound is never swept.
    int addAircraft(engine::Vec3 position, float mass, float drag, float angularDrag, float stepSeconds);
    // The main scene's aircraft as the game's physics layer builds it: one box of `size`, no
    // gravity, swept when it moves more than half its thinnest extent in a step (a sphere of 0.4
    // of it), which Bullet does twice a step in flight (its motion clamped, its predicted contacts).
    int addBoxAircraft(engine::Vec3 position, engine::Vec3 size, float mass, float drag, float angularDrag,
                       float stepSeconds);
    void remove(int id);

    void moveKinematic(int id, engine::Vec3 position);
    void pushRelative(int id, engine::Vec3 localForce, engine::Vec3 localTorque);
    // Puts a body where it is and gives it these velocities, as a hand-written loop replaying a
    // recorded flight would.
    void setState(int id, engine::Vec3 position, engine::Quat rotation, engine::Vec3 velocity, engine::Vec3 angularVelocity);
    // One step, then the contact manifolds read as a hand-written loop reads them.
    void step(float dt);
    engine::Vec3 position(int id) const;
    // Pairs with at least one contact point after the last step.
    int touchingPairs() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench_support
