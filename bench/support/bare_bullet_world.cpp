/*
 * Builds a Bullet dynamics world directly and keeps every body in a slot whose index is the id
 * handed to callers. Each add call makes the shapes, then the body, then sets its flags, and only
 * then registers it with the world, since Bullet reads some of those settings on registration.
 * Callers push, move or place bodies by id, then advance the world, which also refreshes the
 * stored contact count. Ids are used unchecked, so they must come from an add call and not have
 * been removed.
 */
#include "support/bare_bullet_world.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <vector>

#include "platform/physics/bullet/damping.h"

namespace bench_support {

using engine::bulletDamping;
using engine::Vec3;

namespace {
btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
}  // namespace

struct BareBulletWorld::Impl {
    // Bullet keeps raw pointers to shapes, so the entry owns them, a compound's children included.
    // The body is declared last and is therefore destroyed before the shapes it points to.
    struct Entry {
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::unique_ptr<btRigidBody> body;
    };

    // The world holds pointers to the four members above it, so they must be declared first to
    // outlive it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<Entry>> entries;  // by id; null once removed
    int touching = 0;

    int addStatic(std::unique_ptr<btCollisionShape> shape, Vec3 at, bool trigger) {
        auto e = std::make_unique<Entry>();
        e->body = makeBody(0, shape.get(), at);
        e->shapes.push_back(std::move(shape));
        if (trigger) e->body->setCollisionFlags(e->body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        return add(std::move(e));
    }

    int add(std::unique_ptr<Entry> e) {
        world.addRigidBody(e->body.get());
        entries.push_back(std::move(e));
        // Slots are never erased or refilled, so an id stays tied to one body even after others
        // are removed.
        return static_cast<int>(entries.size() - 1);
    }

    static std::unique_ptr<btRigidBody> makeBody(float mass, btCollisionShape* shape, Vec3 at) {
        btVector3 inertia(0, 0, 0);
        // A mass of 0 leaves the inertia at zero, and Bullet then treats the body as static.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(bt(at));
        return std::make_unique<btRigidBody>(info);
    }
};

BareBulletWorld::BareBulletWorld(bool updateStaticBoxes) : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(btVector3(0, -9.81f, 0));
    impl_->world.setForceUpdateAllAabbs(updateStaticBoxes);
}

BareBulletWorld::~BareBulletWorld() {
    // The entries are destroyed before the world because they are declared after it. Without this
    // loop the world's own destructor would walk pointers to freed bodies.
    for (auto& e : impl_->entries)
        if (e) impl_->world.removeRigidBody(e->body.get());
}

int BareBulletWorld::addHeightField(Vec3 corner, int samplesX, int samplesZ, float cellSize, const float* heights) {
    // Needs at least one sample, because both results are dereferenced below.
    const auto [lo, hi] = std::minmax_element(heights, heights + samplesX * samplesZ);
    auto e = std::make_unique<Impl::Entry>();
    auto field = std::make_unique<btHeightfieldTerrainShape>(samplesX, samplesZ, heights, *lo, *hi, 1, false);
    field->setLocalScaling(btVector3(cellSize, 1, cellSize));
    // Bullet centres a height field on the middle of its bounds, height included. With 31 samples
    // 2 apart the centre lies 0.5 * 30 * 2 = 30 from the corner; heights from 2 to 10 raise it by
    // 6, which puts a sample of height 2 back at corner.y + 2.
    const Vec3 centre = corner + Vec3(0.5f * (samplesX - 1) * cellSize, 0.5f * (*lo + *hi), 0.5f * (samplesZ - 1) * cellSize);
    e->body = Impl::makeBody(0, field.get(), centre);
    e->shapes.push_back(std::move(field));
    return impl_->add(std::move(e));
}

int BareBulletWorld::addBox(Vec3 center, Vec3 size) {
    // Bullet takes half extents, hence the 0.5.
    return impl_->addStatic(std::make_unique<btBoxShape>(bt(0.5f * size)), center, false);
}

int BareBulletWorld::addSphere(Vec3 center, float radius) {
    return impl_->addStatic(std::make_unique<btSphereShape>(radius), center, false);
}

int BareBulletWorld::addTriggerBox(Vec3 center, Vec3 size) {
    return impl_->addStatic(std::make_unique<btBoxShape>(bt(0.5f * size)), center, true);
}

int BareBulletWorld::addTriggerSphere(Vec3 center, float radius) {
    return impl_->addStatic(std::make_unique<btSphereShape>(radius), center, true);
}

int BareBulletWorld::addKinematicBox(Vec3 center, Vec3 size) {
    auto e = std::make_unique<Impl::Entry>();
    e->shapes.push_back(std::make_unique<btBoxShape>(bt(0.5f * size)));
    e->body = Impl::makeBody(0, e->shapes.back().get(), center);
    e->body->setCollisionFlags(e->body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Set before the body is added: registration puts static bodies to sleep, but Bullet does not
    // let that replace this state. Staying active keeps the bounding box following moveKinematic
    // even when updateStaticBoxes is false.
    e->body->setActivationState(DISABLE_DEACTIVATION);
    return impl_->add(std::move(e));
}

int BareBulletWorld::addAircraft(Vec3 position, float mass, float drag, float angularDrag, float stepSeconds) {
    auto e = std::make_unique<Impl::Entry>();
    auto compound = std::make_unique<btCompoundShape>(true, 2);
    e->shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.75f, 0.25f, 1.5f)));
    compound->addChildShape(btTransform::getIdentity(), e->shapes.back().get());
    // The second argument is the length between the cap centres: 5.5 + 2 * 0.25 gives the 6 m
    // span.
    e->shapes.push_back(std::make_unique<btCapsuleShapeX>(0.25f, 5.5f));
    compound->addChildShape(btTransform::getIdentity(), e->shapes.back().get());
    // The inertia comes from the compound's bounds, so both children have to be in it by now.
    e->body = Impl::makeBody(mass, compound.get(), position);
    e->shapes.push_back(std::move(compound));
    btRigidBody& b = *e->body;
    b.setDamping(bulletDamping(drag, stepSeconds), bulletDamping(angularDrag, stepSeconds));
    b.setSleepingThresholds(0.05f, 0.05f);
    b.setCcdMotionThreshold(0.25f);
    b.setCcdSweptSphereRadius(0.2f);
    const int id = impl_->add(std::move(e));
    // Adding a body overwrites its gravity with the world's, so zeroing it has to come after add.
    impl_->entries.back()->body->setGravity(btVector3(0, 0, 0));
    return id;
}

int BareBulletWorld::addBoxAircraft(Vec3 position, Vec3 size, float mass, float drag, float angularDrag,
                                    float stepSeconds) {
    auto e = std::make_unique<Impl::Entry>();
    e->shapes.push_back(std::make_unique<btBoxShape>(bt(0.5f * size)));
    e->body = Impl::makeBody(mass, e->shapes.back().get(), position);
    btRigidBody& b = *e->body;
    // Worked out once from stepSeconds; passing another dt to step does not change it.
    b.setDamping(bulletDamping(drag, stepSeconds), bulletDamping(angularDrag, stepSeconds));
    b.setSleepingThresholds(0.05f, 0.05f);
    // For a size of (2, 0.5, 3) the thinnest extent is 0.5, giving a threshold of 0.25 and a
    // sphere radius of 0.2.
    const float thinnest = std::min({size.x, size.y, size.z});
    b.setCcdMotionThreshold(0.5f * thinnest);
    b.setCcdSweptSphereRadius(0.4f * thinnest);
    const int id = impl_->add(std::move(e));
    impl_->entries.back()->body->setGravity(btVector3(0, 0, 0));
    return id;
}

void BareBulletWorld::remove(int id) {
    auto& e = impl_->entries[static_cast<std::size_t>(id)];
    // The world must let go of the body before the entry frees it.
    impl_->world.removeRigidBody(e->body.get());
    e.reset();
}

void BareBulletWorld::moveKinematic(int id, Vec3 position) {
    btRigidBody& b = *impl_->entries[static_cast<std::size_t>(id)]->body;
    btTransform t = b.getWorldTransform();
    t.setOrigin(bt(position));
    b.setWorldTransform(t);
}

void BareBulletWorld::pushRelative(int id, Vec3 localForce, Vec3 localTorque) {
    btRigidBody& b = *impl_->entries[static_cast<std::size_t>(id)]->body;
    // Bullet expects force and torque in world axes, so the body's rotation turns the local
    // vectors first. Bullet clears both after a step, so a steady push is applied again before
    // each one.
    const btMatrix3x3& basis = b.getWorldTransform().getBasis();
    b.applyCentralForce(basis * bt(localForce));
    b.applyTorque(basis * bt(localTorque));
}

void BareBulletWorld::setState(int id, Vec3 position, engine::Quat rotation, Vec3 velocity, Vec3 angularVelocity) {
    btRigidBody& b = *impl_->entries[static_cast<std::size_t>(id)]->body;
    btTransform t(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), bt(position));
    b.setWorldTransform(t);
    // Bullet keeps a second transform for interpolation, which would otherwise stay at the old
    // place until the next step.
    b.setInterpolationWorldTransform(t);
    b.setLinearVelocity(bt(velocity));
    b.setAngularVelocity(bt(angularVelocity));
    // A sleeping body would not be moved by its new velocities.
    b.activate(true);
}

void BareBulletWorld::step(float dt) {
    // With 0 substeps Bullet advances once by exactly dt instead of splitting time into fixed
    // steps.
    impl_->world.stepSimulation(dt, 0);
    int touching = 0;
    const int manifolds = impl_->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
        if (impl_->dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++touching;
    impl_->touching = touching;
}

// Stays at 0 until the first step, and removing a body does not change it before the next one.
int BareBulletWorld::touchingPairs() const { return impl_->touching; }

Vec3 BareBulletWorld::position(int id) const {
    const btVector3& p = impl_->entries[static_cast<std::size_t>(id)]->body->getWorldTransform().getOrigin();
    return {p.x(), p.y(), p.z()};
}

}  // namespace bench_support
