/*
 * Binds the type and field names used in scene files to the physics components and their data
 * members, with a permitted range for sizes and sample counts. The strings are part of the scene
 * format, so renaming one affects existing scenes.
 */
#include "platform/physics/physics_types.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {
// Shapes up to a thousand kilometres across (metres); a height field of up to 4097 samples a
// side (0: none), its heights one per sample.
constexpr FieldRange kExtent{0, 1e6};
constexpr FieldRange kSamples{0, 4097};
}  // namespace

// Fields are bound as pointers to data members and not through setGrid or setMesh, which are the
// calls that end in shapeChanged.
void registerPhysicsTypes(TypeRegistry& r) {
    // No ranges are given here; a drag at or below 0 is treated as no damping by bulletDamping.
    r.type<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic);
    // `center` has no range because an offset may be negative, while an extent starts at 0.
    r.type<BoxCollider>("BoxCollider")
        .field("isTrigger", &BoxCollider::isTrigger)
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size, kExtent);
    r.type<SphereCollider>("SphereCollider")
        .field("isTrigger", &SphereCollider::isTrigger)
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius, kExtent);
    r.type<CapsuleCollider>("CapsuleCollider")
        .field("isTrigger", &CapsuleCollider::isTrigger)
        .field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius, kExtent)
        .field("height", &CapsuleCollider::height, kExtent)
        .field("direction", &CapsuleCollider::direction);
    // Each range covers one field by itself, so the number of heights is not tied to the
    // resolution here. A grid of 3 by 2 samples needs 6 heights, the last being heights[1 * 3 +
    // 2]. At the upper limit a grid has 4097 * 4097 = 16,785,409 samples.
    r.type<HeightFieldCollider>("HeightFieldCollider")
        .field("isTrigger", &HeightFieldCollider::isTrigger)
        .field("center", &HeightFieldCollider::center)
        .field("resolutionX", &HeightFieldCollider::resolutionX, kSamples)
        .field("resolutionZ", &HeightFieldCollider::resolutionZ, kSamples)
        .field("cellSize", &HeightFieldCollider::cellSize, {0, 10000})
        .field("heights", &HeightFieldCollider::heights);
    // vertices: [[x,y,z], ...]; indices: three per triangle.
    r.type<MeshCollider>("MeshCollider")
        .field("isTrigger", &MeshCollider::isTrigger)
        .field("center", &MeshCollider::center)
        .field("vertices", &MeshCollider::vertices)
        .field("indices", &MeshCollider::indices);
}

}  // namespace engine
