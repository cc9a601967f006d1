// The physics world over Bullet. Everything Bullet is in this file; the components reach it
// through PhysicsWorld's private interface.
//
// Records: each collider in the world has a ColliderRecord that owns its Bullet shape (and the
// data Bullet's mesh and height-field shapes point into). A collider is one of
//   - static: its own collision object, following its object when code moves it;
//   - a trigger with no body: the same, with no contact response;
//   - a part of a body: its shape is a child of the body's shape (a compound for several
//     parts or an offset part, the part's own shape otherwise);
//   - a trigger of a body: its own collision object placed with the body each step, since a
//     compound's children cannot differ in contact response.
// Each body has a BodyRecord with its btRigidBody. Bullet objects carry an ObjectTag naming
// the records, which is how contacts and ray hits find their way back to components.
//
// Which pairs Bullet looks at (broadphase groups): bodies the simulation moves meet everything;
// static colliders meet moving bodies and bodies' triggers; kinematic bodies meet moving bodies
// and triggers; triggers without a body meet moving and kinematic bodies and bodies' triggers.
// So static against static, kinematic against static or kinematic, and a body against its own
// colliders never pair, and never cost a narrow-phase test.
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_dispatch.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/damping.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_links.h"
#include "platform/physics/sphere_collider.h"

namespace engine {

namespace {

// Bullet's algebra is the same in either handedness: values go across unchanged.
btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
btTransform pose(Vec3 p, Quat q) { return btTransform(bt(q), bt(p)); }
Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }

enum Group : int {
    kMovingGroup = 1,
    kStaticGroup = 2,
    kKinematicGroup = 4,
    kStaticTriggerGroup = 8,
    kBodyTriggerGroup = 16,
};

int maskOf(int group) {
    switch (group) {
        case kStaticGroup: return kMovingGroup | kBodyTriggerGroup;
        case kKinematicGroup: return kMovingGroup | kStaticTriggerGroup | kBodyTriggerGroup;
        case kStaticTriggerGroup: return kMovingGroup | kKinematicGroup | kBodyTriggerGroup;
        default: return kMovingGroup | kStaticGroup | kKinematicGroup | kStaticTriggerGroup | kBodyTriggerGroup;
    }
}

// A pair "starts touching" when its closest points are within this distance (metres): Bullet
// keeps manifold points a little beyond contact, and a resting body sits within a hair of it.
constexpr float kTouchDistance = 0.005f;
constexpr float kMinMass = 1e-7f;
// A body with no collider turns like a sphere of this radius (metres).
constexpr float kBareBodyRadius = 0.5f;
constexpr float kLongestRay = 1e6f;
// Bullet's defaults (0.8 m/s, 1 rad/s) would put slow game objects to sleep.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;
// Box margins are inside the box; kept well under the smallest half extent.
constexpr float kBoxMargin = 0.04f;
constexpr float kSmallestHalfExtent = 0.001f;

std::string describe(const Collider& c, const char* type) {
    return concat(type, " on \"", c.object().name(), "\"");
}

}  // namespace

struct ObjectTag {
    BodyRecord* body = nullptr;          // the body the Bullet object is or belongs to
    ColliderRecord* collider = nullptr;  // the collider it is (null: a body's rigid body)
};

struct ColliderRecord {
    // How the collider is in the simulation.
    enum class Role { Out, Static, Part, BodyTrigger, LeftOut };

    Collider* collider = nullptr;
    ContactTracker::Id id = 0;
    Role role = Role::Out;
    BodyRecord* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    Vec3 offset{0};  // the shape's place in its frame (object's, or the part's on its body), scaled
    bool concave = false;
    bool trigger = false;  // isTrigger when the shape was built
    // What Bullet's height-field and mesh shapes read.
    std::vector<float> heights;
    std::vector<float> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionObject> object;  // statics and triggers
    ObjectTag tag;
    // Static and trigger records: the object's world placement as given to Bullet. Parts and
    // body triggers: the collider's placement relative to its body.
    Vec3 placedPosition{0};
    Quat placedRotation{1, 0, 0, 0};
    Vec3 placedScale{1};
    int childIndex = -1;  // in the body's compound
    std::size_t index = 0;  // in Impl::colliders
};

struct BodyRecord {
    RigidBody* body = nullptr;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;  // when the shape is not one part's own
    std::vector<ColliderRecord*> members;       // every collider attached, in any role
    ObjectTag tag;
    bool inBullet = false;
    bool dirty = false;  // its shape must be rebuilt
    // The component's values as given to Bullet.
    float mass = 0, drag = 0, angularDrag = 0;
    bool useGravity = false, kinematic = false;
    float dampingStep = 0;
    // Per-step velocity factors the layer applies where Bullet's damping cannot (1: none).
    float linearFactor = 1, angularFactor = 1;
    bool hasParts = false;
    // The placement last written to (or read from) the object.
    Vec3 syncedPosition{0};
    Quat syncedRotation{1, 0, 0, 0};
    Vec3 velocityBefore{0};
    bool movedThisStep = false;  // kinematic: moved to a target this step
    std::size_t index = 0;       // in Impl::bodies
};

namespace {

// Broadphase pairs: the groups above, and never two pieces of one body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* t0 = static_cast<ObjectTag*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        auto* t1 = static_cast<ObjectTag*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        return !(t0 && t1 && t0->body && t0->body == t1->body);
    }
};

// Bullet's world, damping strong drags by the layer's own factor where Bullet damps (see
// damping.h). The rest of the step is Bullet's: damping, then the motion Bullet predicts.
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject()) continue;
            body->applyDamping(dt);
            if (const auto* tag = static_cast<const ObjectTag*>(body->getUserPointer()); tag && tag->body) {
                const BodyRecord& b = *tag->body;
                if (b.linearFactor != 1.f) body->setLinearVelocity(body->getLinearVelocity() * b.linearFactor);
                if (b.angularFactor != 1.f) body->setAngularVelocity(body->getAngularVelocity() * b.angularFactor);
            }
            body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
        }
    }
};

// The nearest hit, remembering which child of a compound it was.
struct NearestRay : btCollisionWorld::RayResultCallback {
    bool hitTriggers = false;
    int childIndex = -1;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!o->getUserPointer()) return false;
        return hitTriggers || !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// The collider's placement relative to the body's object, composed from local placements so
// that it stays bit-for-bit the same while nothing between them moves. The body's own scale
// is included (the body's frame in Bullet has none). False if `o` is not under the body.
bool placementOnBody(const SceneObject& o, const SceneObject& bodyObject, Vec3& position, Quat& rotation,
                     Vec3& scale) {
    position = Vec3(0);
    rotation = Quat(1, 0, 0, 0);
    scale = Vec3(1);
    for (const SceneObject* p = &o; p != &bodyObject; p = p->parent()) {
        if (!p) return false;
        position = p->localPosition() + p->localRotation() * (p->localScale() * position);
        rotation = p->localRotation() * rotation;
        scale = p->localScale() * scale;
    }
    const Vec3 bodyScale = bodyObject.lossyScale();
    position *= bodyScale;
    scale *= bodyScale;
    return true;
}

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& s) : self(s) {
        world.setGravity(bt(gravity));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static records are moved only through place(), which updates their boxes itself.
        world.setForceUpdateAllAabbs(false);
        if (Engine* e = Engine::currentOrNull()) stepSeconds = e->time().fixedDeltaTime;
    }

    PhysicsWorld& self;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<BodyRecord*> dirtyBodies;
    ContactTracker tracker;
    ContactTracker::Id nextId = 1;
    std::vector<ContactEvent> sightings;  // this step's candidate contacts
    std::vector<int> entered;
    std::vector<ContactEvent> pending;  // to tell after the step
    Vec3 gravity{0, kDefaultGravity, 0};
    float stepSeconds = 0.02f;
    bool wakeAll = false;  // the ground changed: bodies asleep on it must look again

    // ------------------------------------------------------------ finding records

    BodyRecord* bodyFor(const Collider& c) const {
        for (const SceneObject* o = &c.object(); o; o = o->parent())
            for (RigidBody* b : o->getComponents<RigidBody>())
                if (b->impl()->world == &self && b->impl()->record) return b->impl()->record;
        return nullptr;
    }

    Collider* colliderOf(const btCollisionObject* o, int childIndex) const {
        auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
        if (!tag) return nullptr;
        if (tag->collider) return tag->collider->collider;
        if (!tag->body) return nullptr;
        // A body's rigid body: the part with that child index (a lone part has none).
        ColliderRecord* first = nullptr;
        for (ColliderRecord* m : tag->body->members) {
            if (m->role != ColliderRecord::Role::Part) continue;
            if (!first) first = m;
            if (tag->body->compound && m->childIndex == childIndex) return m->collider;
        }
        return first ? first->collider : nullptr;
    }

    // ------------------------------------------------------------ shapes

    // Builds the collider's Bullet shape at `scale` (the object's, or the part's on its body).
    // False, with the shape gone, when there is nothing usable; a bad mesh or grid says why.
    bool buildShape(ColliderRecord& r, Vec3 scale) {
        r.shape.reset();
        r.meshArray.reset();
        r.heights.clear();
        r.meshVertices.clear();
        r.meshIndices.clear();
        r.concave = false;
        Collider& c = *r.collider;
        const Vec3 size = absolute(scale);
        Vec3 local = c.center;  // where the shape's own origin sits, before scale
        switch (c.shape()) {
            case ColliderShape::Box: {
                Vec3 half = 0.5f * absolute(static_cast<BoxCollider&>(c).size) * size;
                half = glm::max(half, Vec3(kSmallestHalfExtent));
                auto box = std::make_unique<btBoxShape>(bt(half));
                box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
                r.shape = std::move(box);
                break;
            }
            case ColliderShape::Sphere: {
                const float radius = std::fabs(static_cast<SphereCollider&>(c).radius) * largest(size);
                if (!(radius > 0.f)) return false;
                r.shape = std::make_unique<btSphereShape>(radius);
                break;
            }
            case ColliderShape::Capsule: {
                auto& cap = static_cast<CapsuleCollider&>(c);
                const int axis = (cap.direction >= 0 && cap.direction <= 2) ? cap.direction : 1;
                const float across = axis == 0 ? std::max(size.y, size.z) : axis == 1 ? std::max(size.x, size.z)
                                                                                       : std::max(size.x, size.y);
                const float radius = std::fabs(cap.radius) * across;
                if (!(radius > 0.f)) return false;
                const float length = std::fabs(cap.height) * size[axis];
                const float between = std::max(0.f, length - 2.f * radius);  // Bullet's height: centre to centre
                if (axis == 0)
                    r.shape = std::make_unique<btCapsuleShapeX>(radius, between);
                else if (axis == 1)
                    r.shape = std::make_unique<btCapsuleShape>(radius, between);
                else
                    r.shape = std::make_unique<btCapsuleShapeZ>(radius, between);
                break;
            }
            case ColliderShape::Mesh:
                if (!buildMesh(r, static_cast<MeshCollider&>(c), scale)) return false;
                break;
            case ColliderShape::HeightField:
                if (!buildHeightField(r, static_cast<HeightFieldCollider&>(c), size, local)) return false;
                break;
        }
        r.offset = scale * local;
        r.trigger = c.isTrigger;
        return true;
    }

    bool buildMesh(ColliderRecord& r, const MeshCollider& m, Vec3 scale) {
        if (m.vertices.empty() && m.indices.empty()) return false;
        const int vertexCount = static_cast<int>(m.vertices.size());
        const bool badIndex = std::any_of(m.indices.begin(), m.indices.end(),
                                          [vertexCount](int i) { return i < 0 || i >= vertexCount; });
        if (m.indices.empty() || m.indices.size() % 3 != 0 || badIndex) {
            logError(concat(describe(m, "MeshCollider"), ": ", m.indices.size(), " indices into ", vertexCount,
                            " vertices are not whole triangles of that mesh; it is left out"));
            return false;
        }
        // The scale goes into the copy: Bullet then builds its tree once, at the final size.
        r.meshVertices.reserve(m.vertices.size() * 3);
        for (Vec3 v : m.vertices)
            for (int k = 0; k < 3; ++k) r.meshVertices.push_back(v[k] * scale[k]);
        r.meshIndices = m.indices;
        r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(r.meshIndices.size() / 3), r.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
            vertexCount, r.meshVertices.data(), static_cast<int>(3 * sizeof(float)));
        r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
        r.concave = true;
        return true;
    }

    bool buildHeightField(ColliderRecord& r, const HeightFieldCollider& h, Vec3 size, Vec3& local) {
        if (h.resolutionX == 0 && h.resolutionZ == 0 && h.heights.empty()) return false;
        const long long expected = static_cast<long long>(h.resolutionX) * h.resolutionZ;
        if (h.resolutionX < 2 || h.resolutionZ < 2 || !(h.cellSize > 0.f) ||
            static_cast<long long>(h.heights.size()) != expected) {
            logError(concat(describe(h, "HeightFieldCollider"), ": a grid of ", h.resolutionX, " x ", h.resolutionZ,
                            " samples ", h.cellSize, " m apart with ", h.heights.size(),
                            " heights is not usable; it is left out"));
            return false;
        }
        r.heights = h.heights;
        const auto [lo, hi] = std::minmax_element(r.heights.begin(), r.heights.end());
        const float low = *lo, high = *hi;
        auto field = std::make_unique<btHeightfieldTerrainShape>(h.resolutionX, h.resolutionZ, r.heights.data(),
                                                                 low, high, 1, false);
        field->setLocalScaling(btVector3(h.cellSize * size.x, size.y, h.cellSize * size.z));
        r.shape = std::move(field);
        // Bullet centres the grid on its bounds; ours starts at sample (0, 0).
        local += Vec3(0.5f * (h.resolutionX - 1) * h.cellSize, 0.5f * (low + high),
                      0.5f * (h.resolutionZ - 1) * h.cellSize);
        r.concave = true;
        return true;
    }

    // ------------------------------------------------------------ placing colliders

    btTransform bodyPose(const BodyRecord& b) const { return b.rigid->getWorldTransform(); }

    // The shape's pose within its body.
    btTransform partPose(const ColliderRecord& r) const {
        return pose(r.placedPosition + r.placedRotation * r.offset, r.placedRotation);
    }

    btTransform staticPose(const ColliderRecord& r) const {
        return pose(r.placedPosition + r.placedRotation * r.offset, r.placedRotation);
    }

    // Takes the collider out of the simulation (it stays registered).
    void unplace(ColliderRecord& r) {
        if (r.object) {
            world.removeCollisionObject(r.object.get());
            r.object.reset();
            if (!r.body) wakeAll = true;
        }
        if (r.body) {
            BodyRecord& b = *r.body;
            std::erase(b.members, &r);
            if (r.role == ColliderRecord::Role::Part) markDirty(b);
        }
        r.body = nullptr;
        r.tag.body = nullptr;
        r.role = ColliderRecord::Role::Out;
        r.collider->link().body = nullptr;
        r.collider->link().inSimulation = false;
    }

    // Puts the collider into the simulation as part of `body`, or static without one.
    void place(ColliderRecord& r, BodyRecord* body) {
        unplace(r);
        Collider& c = *r.collider;
        r.body = body;
        r.tag.body = body;
        c.link().body = body ? body->body : nullptr;
        Vec3 scale{1};
        if (body) {
            body->members.push_back(&r);
            placementOnBody(c.object(), body->body->object(), r.placedPosition, r.placedRotation, r.placedScale);
            scale = r.placedScale;
        } else {
            r.placedPosition = c.object().position();
            r.placedRotation = c.object().rotation();
            r.placedScale = c.object().lossyScale();
            scale = r.placedScale;
        }
        if (!buildShape(r, scale)) {
            r.role = ColliderRecord::Role::LeftOut;
            return;
        }
        if (body && !r.trigger) {
            if (r.concave && !body->kinematic) {
                logWarning(concat(describe(c, c.shape() == ColliderShape::Mesh ? "MeshCollider" : "HeightFieldCollider"),
                                  ": a body the simulation moves cannot have a static shape; it is left out"));
                r.role = ColliderRecord::Role::LeftOut;
                return;
            }
            r.role = ColliderRecord::Role::Part;
            c.link().inSimulation = true;
            markDirty(*body);
            return;
        }
        r.object = std::make_unique<btCollisionObject>();
        r.object->setCollisionShape(r.shape.get());
        r.object->setUserPointer(&r.tag);
        int flags = r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        int group = kStaticGroup;
        if (body) {
            // A body's trigger: moved with the body every step.
            r.role = ColliderRecord::Role::BodyTrigger;
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            group = kBodyTriggerGroup;
            r.object->setWorldTransform(bodyPose(*body) * partPose(r));
        } else {
            r.role = ColliderRecord::Role::Static;
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            group = r.trigger ? kStaticTriggerGroup : kStaticGroup;
            r.object->setWorldTransform(staticPose(r));
            wakeAll = true;
        }
        r.object->setCollisionFlags(flags);
        world.addCollisionObject(r.object.get(), group, maskOf(group));
        // Statics sleep (Bullet skips pairs where both sleep); a body's triggers stay awake.
        r.object->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        world.updateSingleAabb(r.object.get());
        c.link().inSimulation = true;
    }

    void dropCollider(ColliderRecord& r) {
        unplace(r);
        tracker.forget(r.id);
        Collider::Link& link = r.collider->link();
        link = Collider::Link{};
        const std::size_t i = r.index;
        colliders[i].swap(colliders.back());
        colliders[i]->index = i;
        colliders.pop_back();
    }

    // ------------------------------------------------------------ bodies

    void markDirty(BodyRecord& b) {
        if (b.dirty) return;
        b.dirty = true;
        dirtyBodies.push_back(&b);
        takeOut(b);  // Bullet must not step it while its parts change
    }

    void takeOut(BodyRecord& b) {
        if (!b.inBullet) return;
        world.removeRigidBody(b.rigid.get());
        b.inBullet = false;
    }

    void rebuildDirty() {
        auto list = std::move(dirtyBodies);
        dirtyBodies.clear();
        for (BodyRecord* b : list)
            if (b->dirty) rebuild(*b);
    }

    // Builds the body's shape from its parts, sets everything from the component and puts it
    // (back) into Bullet.
    void rebuild(BodyRecord& b) {
        b.dirty = false;
        takeOut(b);
        btRigidBody& rigid = *b.rigid;
        std::vector<ColliderRecord*> parts;
        for (ColliderRecord* m : b.members)
            if (m->role == ColliderRecord::Role::Part) parts.push_back(m);
        b.hasParts = !parts.empty();
        btCollisionShape* shape = nullptr;
        std::unique_ptr<btCompoundShape> compound;
        if (parts.size() == 1 && partPose(*parts[0]) == btTransform::getIdentity()) {
            parts[0]->childIndex = -1;
            shape = parts[0]->shape.get();
        } else {
            compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
            for (std::size_t i = 0; i < parts.size(); ++i) {
                parts[i]->childIndex = static_cast<int>(i);
                compound->addChildShape(partPose(*parts[i]), parts[i]->shape.get());
            }
            shape = compound.get();
        }
        rigid.setCollisionShape(shape);
        b.compound = std::move(compound);  // the old one goes only now that nothing uses it

        b.kinematic = b.body->isKinematic;
        int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rigid.setCollisionFlags(flags);
        tune(b);
        const int group = b.kinematic ? kKinematicGroup : kMovingGroup;
        world.addRigidBody(&rigid, group, maskOf(group));
        b.inBullet = true;
        rigid.forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        rigid.setDeactivationTime(0);
    }

    // Mass, inertia, damping, gravity and the fast-motion sweep, from the component.
    void tune(BodyRecord& b) {
        RigidBody& rb = *b.body;
        btRigidBody& rigid = *b.rigid;
        b.mass = rb.mass;
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        b.useGravity = rb.useGravity;
        const int flags = rigid.getCollisionFlags();
        if (b.kinematic) {
            rigid.setMassProps(0, btVector3(0, 0, 0));
        } else {
            const float mass = rb.mass >= kMinMass ? rb.mass : kMinMass;
            btVector3 inertia(0, 0, 0);
            if (b.hasParts) {
                rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
            } else {
                const float i = 0.4f * mass * kBareBodyRadius * kBareBodyRadius;
                inertia.setValue(i, i, i);
            }
            rigid.setMassProps(mass, inertia);
        }
        rigid.setCollisionFlags(flags);  // setMassProps marks a massless body static; ours is kinematic
        rigid.updateInertiaTensor();
        b.dampingStep = stepSeconds;
        const StepDamping linear = stepDamping(rb.drag, stepSeconds);
        const StepDamping angular = stepDamping(rb.angularDrag, stepSeconds);
        rigid.setDamping(linear.bullet, angular.bullet);
        b.linearFactor = linear.factor;
        b.angularFactor = angular.factor;
        rigid.setGravity(rb.useGravity && !b.kinematic ? bt(gravity) : btVector3(0, 0, 0));
        // A body moving more than half its thickness in a step is swept, so it cannot pass
        // through thin ground or walls.
        if (!b.kinematic && b.hasParts) {
            btVector3 lo, hi;
            rigid.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 extent = hi - lo;
            const float thinnest = std::min({extent.x(), extent.y(), extent.z()});
            rigid.setCcdMotionThreshold(0.5f * thinnest);
            rigid.setCcdSweptSphereRadius(0.4f * thinnest);
        } else {
            rigid.setCcdMotionThreshold(0);
        }
        rigid.activate(true);
    }

    bool settingsDiffer(const BodyRecord& b) const {
        const RigidBody& rb = *b.body;
        return rb.mass != b.mass || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
               rb.useGravity != b.useGravity || b.dampingStep != stepSeconds;
    }

    void settingsChanged(BodyRecord& b) {
        if (b.body->isKinematic != b.kinematic) {
            // Static shapes may join or leave, and Bullet's pairs change: place everything again.
            b.kinematic = b.body->isKinematic;
            auto members = b.members;
            for (ColliderRecord* m : members) place(*m, &b);
            markDirty(b);
            rebuildDirty();
        } else if (settingsDiffer(b)) {
            tune(b);
        }
    }

    // Re-places every collider under the body's object whose body is no longer the one it
    // is placed with.
    void reattachUnder(SceneObject& top) {
        for (Collider* c : top.getComponentsInChildren<Collider>()) {
            ColliderRecord* r = c->link().world == &self ? c->link().record : nullptr;
            if (!r) continue;
            BodyRecord* want = bodyFor(*c);
            if (want != r->body) place(*r, want);
        }
    }

    // ------------------------------------------------------------ each step

    // Takes in what code did since the last step.
    void takeInChanges() {
        for (auto& bp : bodies) {
            BodyRecord& b = *bp;
            RigidBody& rb = *b.body;
            if (rb.isKinematic != b.kinematic || settingsDiffer(b)) settingsChanged(b);
            checkParts(b);
        }
        rebuildDirty();
        for (auto& bp : bodies) {
            BodyRecord& b = *bp;
            RigidBody& rb = *b.body;
            btRigidBody& rigid = *b.rigid;
            const SceneObject& o = rb.object();
            const Vec3 p = o.position();
            const Quat q = o.rotation();
            if (p != b.syncedPosition || q != b.syncedRotation) {
                // Moved by code: the body is put there, as it is.
                const btTransform t = pose(p, q);
                rigid.setWorldTransform(t);
                rigid.setInterpolationWorldTransform(t);
                b.syncedPosition = p;
                b.syncedRotation = q;
                rigid.activate(true);
                b.movedThisStep = true;
            }
            placeBodyTriggers(b);
        }
        for (auto& rp : colliders) {
            ColliderRecord& r = *rp;
            if (r.role != ColliderRecord::Role::Static) continue;
            const SceneObject& o = r.collider->object();
            const Vec3 p = o.position();
            const Quat q = o.rotation();
            if (o.lossyScale() != r.placedScale) {
                place(r, nullptr);  // a new size needs a new shape
                continue;
            }
            if (p == r.placedPosition && q == r.placedRotation) continue;
            r.placedPosition = p;
            r.placedRotation = q;
            r.object->setWorldTransform(staticPose(r));
            world.updateSingleAabb(r.object.get());
            wakeAll = true;
        }
        if (wakeAll) {
            wakeAll = false;
            for (auto& bp : bodies)
                if (!bp->kinematic && bp->inBullet) bp->rigid->activate(true);
        }
    }

    // A part or trigger whose placement on the body changed (or that left the body's tree)
    // is placed again.
    bool placedAsNow(const ColliderRecord& m, const SceneObject& top) const {
        Vec3 p, s;
        Quat q;
        return placementOnBody(m.collider->object(), top, p, q, s) && p == m.placedPosition &&
               q == m.placedRotation && s == m.placedScale;
    }

    void checkParts(BodyRecord& b) {
        const SceneObject& top = b.body->object();
        const bool allPlaced = std::all_of(b.members.begin(), b.members.end(),
                                           [&](const ColliderRecord* m) { return placedAsNow(*m, top); });
        if (allPlaced) return;
        auto members = b.members;
        for (ColliderRecord* m : members)
            if (!placedAsNow(*m, top)) place(*m, bodyFor(*m->collider));
    }

    void placeBodyTriggers(BodyRecord& b) {
        for (ColliderRecord* m : b.members) {
            if (m->role != ColliderRecord::Role::BodyTrigger) continue;
            m->object->setWorldTransform(bodyPose(b) * partPose(*m));
            world.updateSingleAabb(m->object.get());
        }
    }

    void applyMoves(float dt) {
        for (auto& bp : bodies) {
            BodyRecord& b = *bp;
            RigidBody::Impl& link = *b.body->impl();
            btRigidBody& rigid = *b.rigid;
            const btVector3 from = rigid.getWorldTransform().getOrigin();
            const bool moving = link.hasMovePosition || link.hasMoveRotation;
            if (moving) {
                btTransform t = rigid.getWorldTransform();
                if (link.hasMovePosition) t.setOrigin(bt(link.movePosition));
                if (link.hasMoveRotation) t.setRotation(bt(link.moveRotation));
                link.hasMovePosition = link.hasMoveRotation = false;
                rigid.setWorldTransform(t);
                // A kinematic body keeps its last pose as the start of the move, so Bullet
                // gives it the velocity of the move; others are simply put there.
                if (!b.kinematic) rigid.setInterpolationWorldTransform(t);
                rigid.activate(true);
                b.movedThisStep = true;
            }
            if (!b.kinematic)
                b.velocityBefore = fromBt(rigid.getLinearVelocity());
            else
                b.velocityBefore = moving ? fromBt(rigid.getWorldTransform().getOrigin() - from) / dt : Vec3(0);
        }
    }

    // Writes the bodies' placements to their objects.
    void writeBack() {
        for (auto& bp : bodies) {
            BodyRecord& b = *bp;
            const btTransform& t = b.rigid->getWorldTransform();
            const Vec3 p = fromBt(t.getOrigin());
            const Quat q = fromBt(t.getRotation());
            const bool moved = b.kinematic ? b.movedThisStep : (p != b.syncedPosition || q != b.syncedRotation);
            b.movedThisStep = false;
            if (!moved) continue;
            SceneObject& o = b.body->object();
            o.setPositionAndRotation(p, q);
            // What the object reads back, so an untouched object is not taken as moved by code.
            b.syncedPosition = o.position();
            b.syncedRotation = o.rotation();
        }
    }

    void gatherContacts() {
        sightings.clear();
        entered.clear();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int points = m->getNumContacts();
            if (points == 0) continue;
            const auto* t0 = static_cast<const ObjectTag*>(m->getBody0()->getUserPointer());
            const auto* t1 = static_cast<const ObjectTag*>(m->getBody1()->getUserPointer());
            if (!t0 || !t1 || (!t0->body && !t1->body)) continue;
            int deepest = 0;
            for (int k = 1; k < points; ++k)
                if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = k;
            const btManifoldPoint& pt = m->getContactPoint(deepest);
            Collider* a = colliderOf(m->getBody0(), pt.m_index0);
            Collider* b = colliderOf(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            ContactEvent e;
            e.a = a;
            e.b = b;
            e.trigger = a->link().record->trigger || b->link().record->trigger;
            e.point = 0.5f * (fromBt(pt.getPositionWorldOnA()) + fromBt(pt.getPositionWorldOnB()));
            e.normalOnB = fromBt(pt.m_normalWorldOnB);
            e.velocityA = t0->body ? t0->body->velocityBefore : Vec3(0);
            e.velocityB = t1->body ? t1->body->velocityBefore : Vec3(0);
            if (!t0->body) {  // the side with the body is told first
                std::swap(e.a, e.b);
                std::swap(e.velocityA, e.velocityB);
                e.normalOnB = -e.normalOnB;
            }
            sightings.push_back(e);
            tracker.observe(a->link().record->id, b->link().record->id, pt.getDistance() <= kTouchDistance,
                            static_cast<int>(sightings.size() - 1));
        }
        tracker.endStep(entered);
        pending.clear();
        for (int i : entered) pending.push_back(sightings[static_cast<std::size_t>(i)]);
    }
};

// ---------------------------------------------------------------- the subsystem

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

// Bullet's world holds raw pointers, so its objects are removed while the records still own them.
// The components' links are reset as well, since they point into records that are freed when the
// lists are cleared at the end.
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
    // Bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's new gravity does not reach them by
    // itself and each has to be tuned again.
    for (auto& b : impl_->bodies) impl_->tune(*b);
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

std::size_t PhysicsWorld::colliderCount() const {
    // Records with role Out or LeftOut stay in the list but are not counted, so the result can be
    // smaller than the list.
    return static_cast<std::size_t>(std::count_if(impl_->colliders.begin(), impl_->colliders.end(), [](auto& r) {
        return r->role == ColliderRecord::Role::Static || r->role == ColliderRecord::Role::Part ||
               r->role == ColliderRecord::Role::BodyTrigger;
    }));
}

void PhysicsWorld::physicsStep(float dt) {
    Impl& w = *impl_;
    if (!(dt > 0.f)) return;
    w.stepSeconds = dt;
    w.takeInChanges();
    w.applyMoves(dt);
    w.world.stepSimulation(dt, 0);  // exactly one step of dt: no sub-steps, no interpolation
    w.writeBack();
    w.gatherContacts();
}

void PhysicsWorld::afterPhysicsStep() {
    auto events = std::move(impl_->pending);
    impl_->pending.clear();
    for (const ContactEvent& e : events) dispatchContact(e);
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& out, bool hitTriggers) {
    Impl& w = *impl_;
    const float length = glm::length(direction);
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
    Collider* c = w.colliderOf(ray.m_collisionObject, ray.childIndex);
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
    Impl& w = *impl_;
    RigidBody::Impl& link = *rb.impl();
    // A body already registered with a world, this one or another, is left as it is.
    if (link.world) return;
    auto rec = std::make_unique<BodyRecord>();
    BodyRecord& b = *rec;
    b.body = &rb;
    b.tag.body = &b;
    b.kinematic = rb.isKinematic;
    // No motion state and no shape yet: the pose is set by hand below, and markDirty asks for the
    // shape to be built.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, nullptr);
    b.rigid = std::make_unique<btRigidBody>(info);
    b.rigid->setUserPointer(&b.tag);
    b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
    const SceneObject& o = rb.object();
    b.syncedPosition = o.position();
    b.syncedRotation = o.rotation();
    const btTransform t = pose(b.syncedPosition, b.syncedRotation);
    b.rigid->setWorldTransform(t);
    // Bullet keeps a separate interpolation transform, which would otherwise stay at the identity
    // it was constructed with.
    b.rigid->setInterpolationWorldTransform(t);
    // Velocities set while the body was in no world take effect now; a kinematic body does not
    // receive them.
    if (!b.kinematic) {
        b.rigid->setLinearVelocity(bt(link.velocity));
        b.rigid->setAngularVelocity(bt(link.angularVelocity));
    }
    b.index = w.bodies.size();
    // The record stays at the same heap address when its owner is moved or the vector grows, so
    // `b`, the tag and the link remain valid.
    w.bodies.push_back(std::move(rec));
    link.world = this;
    link.record = &b;
    link.hasMovePosition = link.hasMoveRotation = false;
    w.reattachUnder(rb.object());
    w.markDirty(b);
    w.rebuildDirty();
}

void PhysicsWorld::removeBody(RigidBody& rb) {
    Impl& w = *impl_;
    RigidBody::Impl& link = *rb.impl();
    BodyRecord* rec = link.record;
    link.world = nullptr;
    link.record = nullptr;
    link.hasMovePosition = link.hasMoveRotation = false;
    // A body that is added again later starts from rest unless new velocities are set in between.
    link.velocity = link.angularVelocity = Vec3(0);
    if (!rec) return;
    w.takeOut(*rec);
    // Its colliders go to a body above it, become static, or leave with it.
    auto members = rec->members;
    // Runs over a copy, so changes to the body's own member list during the loop cannot upset the
    // iteration.
    for (ColliderRecord* m : members) {
        if (m->collider->isActiveAndEnabled())
            w.place(*m, w.bodyFor(*m->collider));
        else
            w.dropCollider(*m);
    }
    // The dirty list holds raw pointers, so the record must leave it before being freed below, and
    // after the loop, which may have marked it.
    std::erase(w.dirtyBodies, rec);
    const std::size_t i = rec->index;
    // Removes in constant time by moving the last record into the gap: taking out index 1 of 4
    // puts record 3 at 1, and its stored index must follow. `rec` is dangling after the pop.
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

void PhysicsWorld::setVelocity(RigidBody& rb, Vec3 v) {
    BodyRecord* b = rb.impl()->record;
    // A kinematic body is moved by its targets, so a velocity set on it is ignored.
    if (!b || b->kinematic) return;
    b->rigid->setLinearVelocity(bt(v));
    // A sleeping body is not simulated, so without waking it the new velocity would have no
    // effect.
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

// Force and Acceleration act over the coming step, Impulse and VelocityChange at once. For mass 2
// and amount 3, Force accelerates by 1.5 and Acceleration by 3, while Impulse adds 1.5 to the
// velocity and VelocityChange adds 3.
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
            const btVector3 local = basis.transpose() * v;
            // The local inertia is a diagonal, hence the product per axis: inertia 4 about z and a
            // wanted 3 rad/s² give a torque of 12.
            r.applyTorque(basis * (local * r.getLocalInertia()));
            break;
        }
        case ForceMode::Impulse: r.applyTorqueImpulse(v); break;
        case ForceMode::VelocityChange: r.setAngularVelocity(r.getAngularVelocity() + v); break;
    }
}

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
    Impl& w = *impl_;
    if (c.link().world) return;
    auto rec = std::make_unique<ColliderRecord>();
    ColliderRecord& r = *rec;
    r.collider = &c;
    // Ids count up and are not handed back on removal, so a new collider is not mistaken for an
    // old one in the tracker's pairs.
    r.id = w.nextId++;
    r.tag.collider = &r;
    r.index = w.colliders.size();
    w.colliders.push_back(std::move(rec));
    c.link().world = this;
    c.link().record = &r;
    // Runs once the record is listed and linked, with the body the collider belongs to, if there
    // is one.
    w.place(r, w.bodyFor(c));
    w.rebuildDirty();
}

void PhysicsWorld::removeCollider(Collider& c) {
    Impl& w = *impl_;
    ColliderRecord* r = c.link().record;
    // Without a record there is nothing in the simulation to undo, but the link may still name a
    // world, so it is reset.
    if (!r) {
        c.link() = Collider::Link{};
        return;
    }
    w.dropCollider(*r);
    w.rebuildDirty();
}

void PhysicsWorld::colliderChanged(Collider& c) {
    Impl& w = *impl_;
    ColliderRecord* r = c.link().record;
    if (!r) return;
    // Keeps the body the collider is already attached to and searches for one when it has none.
    w.place(*r, r->body ? r->body : w.bodyFor(c));
    w.rebuildDirty();
}

}  // namespace engine
