// The physics world over Bullet: the subsystem's steps and the components' private interface.
// The state and its work live in physics_world_impl.h and the files it names; Bullet stays
// out of physics_world.h.
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet/nearest_ray.h"
#include "platform/physics/bullet/physics_world_impl.h"
#include "platform/physics/bullet/trigger_sweep.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_dispatch.h"
#include "platform/physics/physics_links.h"

namespace engine {

namespace {

// Keeps the ray's end point finite when the caller passes an infinite distance.
constexpr float kLongestRay = 1e6f;
// Bullet's defaults (0.8 m/s, 1 rad/s) would put slow game objects to sleep.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& s) : self(s) {
    world.setGravity(bt(gravity));
    // With a callback set, Bullet's pair cache asks it instead of making its own group and mask
    // test, which is why PairFilter repeats that test.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static records are moved only through place(), which updates their boxes itself.
    world.setForceUpdateAllAabbs(false);
    if (Engine* e = Engine::currentOrNull()) stepSeconds = e->time().fixedDeltaTime;
}

// ---------------------------------------------------------------- the subsystem

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

// Objects leave Bullet before the records that own them are cleared, and every link is reset so
// that components outliving the world hold no pointer to a freed record.
PhysicsWorld::~PhysicsWorld() {
    if (Engine* e = Engine::currentOrNull()) e->removeSubsystem(*this);
    Impl& w = *impl_;
    for (auto& r : w.colliders) {
        if (r->object) w.world.removeCollisionObject(r->object.get());
        r->collider->link() = Collider::Link{};
    }
    for (auto& b : w.bodies) {
        if (b->inBullet) w.world.removeRigidBody(b->rigid.get());
        RigidBody::Impl& link = *b->body->impl();
        link.world = nullptr;
        link.record = nullptr;
    }
    w.colliders.clear();
    w.bodies.clear();
}

PhysicsWorld* PhysicsWorld::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->subsystem<PhysicsWorld>() : nullptr;
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(bt(g));
    // Bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's setting does not reach them and each
    // has to be tuned again.
    for (auto& b : impl_->bodies) impl_->tune(*b);
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

std::size_t PhysicsWorld::colliderCount() const {
    // Records that are Out or LeftOut stay in the list but are not counted.
    return static_cast<std::size_t>(std::count_if(impl_->colliders.begin(), impl_->colliders.end(), [](auto& r) {
        return r->role == ColliderRecord::Role::Static || r->role == ColliderRecord::Role::Part ||
               r->role == ColliderRecord::Role::BodyTrigger;
    }));
}

void PhysicsWorld::physicsStep(float dt) {
    Impl& w = *impl_;
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.f)) return;
    // Stays set after this method returns; afterPhysicsStep() clears it once the contacts are
    // told.
    inStep_ = true;
    w.stepSeconds = dt;
    w.step(dt);
    w.contacts.gather(w.dispatcher);
    // Has to come after gather(), which clears the sightings, and before endStep(), which judges
    // them.
    if (w.triggerObjects > 0) sweepTriggers(w.world, w.bodies, w.contacts);
    w.contacts.endStep();
}

void PhysicsWorld::afterPhysicsStep() {
    inStep_ = true;
    for (const ContactEvent& e : impl_->contacts.takeEntered()) dispatchContact(e);
    inStep_ = false;
}

// Swaps an emptied simulation for a fresh one when the next body or collider is about to be added,
// keeping only gravity and the step length. Callers must take their reference to *impl_ after this
// call, since the old Impl may be gone.
void PhysicsWorld::restartIfEmptied() {
    const Impl& old = *impl_;
    // Never while a step's contacts are told: they live in the simulation being replaced.
    if (!old.used || inStep_ || !old.bodies.empty() || !old.colliders.empty()) return;
    auto fresh = std::make_unique<Impl>(*this);
    fresh->gravity = old.gravity;
    fresh->world.setGravity(bt(old.gravity));
    fresh->stepSeconds = old.stepSeconds;
    impl_ = std::move(fresh);
}

// The direction need not be of unit length, and `out` is written only on a hit. With direction (0,
// 0, 2) and a maximum distance of 10, a hit at fraction 0.25 gives a distance of 2.5.
bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& out, bool hitTriggers) {
    Impl& w = *impl_;
    const float length = glm::length(direction);
    // A zero direction would divide by zero below; the negated tests also refuse NaN.
    if (!(length > 0.f) || !(maxDistance > 0.f)) return false;
    const float reach = std::min(maxDistance, kLongestRay);
    const Vec3 dir = direction / length;
    // Colliders moved by code since the last step are where their objects are now.
    w.takeInChanges();
    const btVector3 from = bt(origin), to = bt(origin + dir * reach);
    NearestRay ray;
    ray.hitTriggers = hitTriggers;
    w.world.rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    Collider* c = colliderOf(*ray.m_collisionObject, ray.childIndex);
    if (!c) return false;
    out.collider = c;
    out.object = &c->object();
    out.distance = ray.m_closestHitFraction * reach;
    out.point = origin + dir * out.distance;
    out.normal = normalizeOrZero(fromBt(ray.normal));
    return true;
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::addBody(RigidBody& rb) {
    RigidBody::Impl& link = *rb.impl();
    if (link.world) return;
    restartIfEmptied();
    Impl& w = *impl_;
    w.used = true;
    auto rec = std::make_unique<BodyRecord>();
    BodyRecord& b = *rec;
    b.body = &rb;
    b.tag.body = &b;
    b.kinematic = rb.isKinematic;
    // No motion state is given, so poses are set on the rigid body directly, as below.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, nullptr);
    b.rigid = std::make_unique<btRigidBody>(info);
    b.rigid->setUserPointer(&b.tag);
    // Otherwise Bullet would hand the world's gravity to the body by itself, whatever its own
    // useGravity says.
    b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
    const SceneObject& o = rb.object();
    b.syncedPosition = o.position();
    b.syncedRotation = o.rotation();
    const btTransform t = pose(b.syncedPosition, b.syncedRotation);
    b.rigid->setWorldTransform(t);
    b.rigid->setInterpolationWorldTransform(t);
    if (!b.kinematic) {
        // Velocities held in the link before the body joined take effect here; a kinematic body
        // does not get them.
        b.rigid->setLinearVelocity(bt(link.velocity));
        b.rigid->setAngularVelocity(bt(link.angularVelocity));
    }
    b.index = w.bodies.size();
    w.bodies.push_back(std::move(rec));
    link.world = this;
    link.record = &b;
    link.hasMovePosition = link.hasMoveRotation = false;
    // Must follow the two link assignments, because bodyFor() recognises a body by them. Colliders
    // below then move here from static or from a body higher up.
    w.reattachUnder(rb.object());
    // Needed even after reattachUnder(), which marks nothing when there are no colliders to move.
    w.markDirty(b);
    w.rebuildDirty();
}

// The link is cleared first so that bodyFor() passes over this body when its colliders look for a
// new place.
void PhysicsWorld::removeBody(RigidBody& rb) {
    Impl& w = *impl_;
    RigidBody::Impl& link = *rb.impl();
    BodyRecord* rec = link.record;
    link.world = nullptr;
    link.record = nullptr;
    link.hasMovePosition = link.hasMoveRotation = false;
    link.velocity = link.angularVelocity = Vec3(0);
    if (!rec) return;
    w.takeOut(*rec);
    // Its colliders go to a body above it, become static, or leave with it.
    auto members = rec->members;
    for (ColliderRecord* m : members) {
        if (m->collider->isActiveAndEnabled())
            w.place(*m, w.bodyFor(*m->collider));
        else
            w.dropCollider(*m);
    }
    // Comes after the loop, since detaching a part marks this body dirty again, and before
    // pop_back() frees the record that the list points to.
    std::erase(w.dirtyBodies, rec);
    const std::size_t i = rec->index;
    w.bodies[i].swap(w.bodies.back());
    w.bodies[i]->index = i;
    w.bodies.pop_back();
    w.wakeAll = true;  // what rested on it must fall
    w.rebuildDirty();
}

void PhysicsWorld::bodySettingsChanged(RigidBody& rb) {
    if (BodyRecord* b = rb.impl()->record) impl_->settingsChanged(*b);
}

Vec3 PhysicsWorld::velocity(const RigidBody& rb) const {
    const BodyRecord* b = rb.impl()->record;
    return b ? fromBt(b->rigid->getLinearVelocity()) : Vec3(0);
}

// Ignored for a kinematic body or one not in a world. The activate() call is needed because Bullet
// does not move a sleeping body, whatever its velocity.
void PhysicsWorld::setVelocity(RigidBody& rb, Vec3 v) {
    BodyRecord* b = rb.impl()->record;
    if (!b || b->kinematic) return;
    b->rigid->setLinearVelocity(bt(v));
    b->rigid->activate(true);
}

Vec3 PhysicsWorld::angularVelocity(const RigidBody& rb) const {
    const BodyRecord* b = rb.impl()->record;
    return b ? fromBt(b->rigid->getAngularVelocity()) : Vec3(0);
}

void PhysicsWorld::setAngularVelocity(RigidBody& rb, Vec3 v) {
    BodyRecord* b = rb.impl()->record;
    if (!b || b->kinematic) return;
    b->rigid->setAngularVelocity(bt(v));
    b->rigid->activate(true);
}

// Force and Acceleration build up until the next step, while Impulse and VelocityChange alter the
// velocity at once. For a mass of 2, an amount of 4 and a step of 0.02, the speed gained before
// damping is 0.04 for Force, 0.08 for Acceleration, 2 for Impulse and 4 for VelocityChange.
void PhysicsWorld::push(RigidBody& rb, Vec3 amount, ForceMode mode, bool torque) {
    BodyRecord* b = rb.impl()->record;
    if (!b || b->kinematic) return;
    btRigidBody& r = *b->rigid;
    const btVector3 v = bt(amount);
    r.activate(true);
    if (!torque) {
        switch (mode) {
            case ForceMode::Force: r.applyCentralForce(v); break;
            case ForceMode::Acceleration: r.applyCentralForce(v * r.getMass()); break;
            case ForceMode::Impulse: r.applyCentralImpulse(v); break;
            case ForceMode::VelocityChange: r.setLinearVelocity(r.getLinearVelocity() + v); break;
        }
        return;
    }
    switch (mode) {
        case ForceMode::Force: r.applyTorque(v); break;
        case ForceMode::Acceleration: {
            // Torque = I α, with I in world axes: into the body's axes, scaled, and back.
            const btMatrix3x3& basis = r.getWorldTransform().getBasis();
            // The transpose of a rotation is its inverse. With inertia (1, 2, 3) and the body
            // turned 90 degrees about z, world x is the body's -y, so an acceleration of (1, 0, 0)
            // needs a torque of (2, 0, 0).
            const btVector3 local = basis.transpose() * v;
            r.applyTorque(basis * (local * r.getLocalInertia()));
            break;
        }
        case ForceMode::Impulse: r.applyTorqueImpulse(v); break;
        case ForceMode::VelocityChange: r.setAngularVelocity(r.getAngularVelocity() + v); break;
    }
}

// Reads the simulation's pose, which can differ from the object's until the two are synced;
// without a record the object's own position is the answer.
Vec3 PhysicsWorld::position(const RigidBody& rb) const {
    const BodyRecord* b = rb.impl()->record;
    return b ? fromBt(b->rigid->getWorldTransform().getOrigin()) : rb.object().position();
}

Quat PhysicsWorld::rotation(const RigidBody& rb) const {
    const BodyRecord* b = rb.impl()->record;
    return b ? fromBt(b->rigid->getWorldTransform().getRotation()) : rb.object().rotation();
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::addCollider(Collider& c) {
    if (c.link().world) return;
    restartIfEmptied();
    Impl& w = *impl_;
    w.used = true;
    auto rec = std::make_unique<ColliderRecord>();
    ColliderRecord& r = *rec;
    r.collider = &c;
    // Ids only count up, which gives the contact tracker the unreused ids it relies on.
    r.id = w.nextId++;
    r.tag.collider = &r;
    r.index = w.colliders.size();
    // The record lives on the heap, so r, the tag and the link stay valid when the vector grows or
    // reorders.
    w.colliders.push_back(std::move(rec));
    c.link().world = this;
    c.link().record = &r;
    w.place(r, w.bodyFor(c));
    w.rebuildDirty();
}

void PhysicsWorld::removeCollider(Collider& c) {
    Impl& w = *impl_;
    ColliderRecord* r = c.link().record;
    if (!r) {
        c.link() = Collider::Link{};
        return;
    }
    w.dropCollider(*r);
    // Dropping a part leaves its body dirty, and the body's shape must not go on using the freed
    // one.
    w.rebuildDirty();
}

// Places the collider afresh, since shape, role and flags are all settled there. It keeps its
// current body if it has one, and its contact pairs are not forgotten, so a pair still sighted in
// the next step does not enter again.
void PhysicsWorld::colliderChanged(Collider& c) {
    Impl& w = *impl_;
    ColliderRecord* r = c.link().record;
    if (!r) return;
    w.place(*r, r->body ? r->body : w.bodyFor(c));
    w.rebuildDirty();
}

}  // namespace engine
