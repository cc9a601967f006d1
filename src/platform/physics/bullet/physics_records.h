#pragma once
// The physics world's records: what it keeps for each collider and each body in the
// simulation. Private to the physics folder (Bullet types in sight).
//
// Each collider in the world has a ColliderRecord that owns its Bullet shape (and the data
// Bullet's mesh and height-field shapes point into). A collider is one of
//   - static: its own collision object, following its object when code moves it;
//   - a trigger with no body: the same, with no contact response;
//   - a part of a body: its shape is a child of the body's shape (a compound for several
//     parts or an offset part, the part's own shape otherwise);
//   - a trigger of a body: its own collision object placed with the body each step, since a
//     compound's children cannot differ in contact response.
// Each body has a BodyRecord with its btRigidBody. Bullet objects carry an ObjectTag naming
// the records, which is how contacts and ray hits find their way back to components.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/bullet/bullet_convert.h"
#include "platform/physics/bullet/contact_tracker.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
struct BodyRecord;
struct ColliderRecord;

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
    std::size_t index = 0;  // in the world's list of colliders
    // The shape's smallest width in any direction (metres; 0 for a concave shape): moving less
    // than this in a step, it cannot have passed through anything between two steps.
    float thinnest = 0;
    btTransform poseOnBody = btTransform::getIdentity();  // parts and body triggers: shapePose, as placed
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
    btTransform stepStart = btTransform::getIdentity();  // where the last step moved it from
    bool movedThisStep = false;  // kinematic: moved to a target this step
    std::size_t index = 0;       // in the world's list of bodies
};

// The shape's pose in the frame it was placed in: the world for a static collider or trigger,
// its body's frame for a part or a body's trigger.
inline btTransform shapePose(const ColliderRecord& r) {
    return pose(r.placedPosition + r.placedRotation * r.offset, r.placedRotation);
}

// The collider a Bullet object (and, for a body's compound, the child `childIndex`) stands
// for, or null for an object the layer did not make. Asked for every contact of every step.
inline Collider* colliderOf(const btCollisionObject& object, int childIndex) {
    auto* tag = static_cast<const ObjectTag*>(object.getUserPointer());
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

// The collider's placement relative to the body's object, composed from local placements so
// that it stays bit-for-bit the same while nothing between them moves. The body's own scale
// is included (the body's frame in Bullet has none). False if `o` is not under the body.
bool placementOnBody(const SceneObject& o, const SceneObject& bodyObject, Vec3& position, Quat& rotation,
                     Vec3& scale);

}  // namespace engine
