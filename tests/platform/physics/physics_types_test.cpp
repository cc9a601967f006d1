// The physics types in scene files: every field by its scene name, and a body from a scene
// landing on a height field from the same scene.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/height_field_collider.h"
#include "platform/physics/mesh_collider.h"

namespace physics_test {
namespace {

// Loads scenes from text and checks that the values reach the components and that the components
// then work in the physics world. The first test reads the fields back one by one; the second runs
// the simulation on a loaded scene. Both rely on the roots coming back in the order of the text,
// and stop if there are not two of them, before any is indexed.
TEST_F(PhysicsTest, SceneFilesSetEveryPhysicsField) {
    auto roots = world.loadText(R"({"objects": [
      {"name": "Plane", "position": [0, 50, 0], "components": [
        {"type": "RigidBody", "mass": 2.5, "drag": 0.5, "angularDrag": 3, "useGravity": false, "isKinematic": true},
        {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [1, 2, 3]},
        {"type": "SphereCollider", "isTrigger": true, "center": [1, 0, 0], "radius": 0.25},
        {"type": "CapsuleCollider", "isTrigger": false, "center": [0, 0, 1], "radius": 0.3, "height": 3,
         "direction": 2}]},
      {"name": "Land", "components": [
        {"type": "HeightFieldCollider", "isTrigger": false, "center": [0, 0, 0], "resolutionX": 2,
         "resolutionZ": 3, "cellSize": 4, "heights": [0, 1, 2, 3, 4, 5]},
        {"type": "MeshCollider", "isTrigger": true, "center": [0, 2, 0], "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]],
         "indices": [0, 1, 2]}]}]})");
    ASSERT_EQ(roots.size(), 2u);
    auto* rb = roots[0]->getComponent<engine::RigidBody>();
    EXPECT_EQ(rb->mass, 2.5f);
    EXPECT_EQ(rb->drag, 0.5f);
    EXPECT_EQ(rb->angularDrag, 3.f);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_TRUE(rb->isKinematic);
    auto* b = roots[0]->getComponent<engine::BoxCollider>();
    EXPECT_TRUE(b->isTrigger);
    EXPECT_EQ(b->center, Vec3(0, 1, 0));
    EXPECT_EQ(b->size, Vec3(1, 2, 3));
    EXPECT_EQ(roots[0]->getComponent<engine::SphereCollider>()->radius, 0.25f);
    auto* cap = roots[0]->getComponent<engine::CapsuleCollider>();
    // 0.3 has no exact float, so this holds only if the number read ends up as the same float as
    // the literal.
    EXPECT_EQ(cap->radius, 0.3f);
    EXPECT_EQ(cap->height, 3.f);
    EXPECT_EQ(cap->direction, 2);
    EXPECT_EQ(cap->center, Vec3(0, 0, 1));
    auto* f = roots[1]->getComponent<engine::HeightFieldCollider>();
    EXPECT_EQ(f->resolutionX, 2);
    EXPECT_EQ(f->resolutionZ, 3);
    EXPECT_EQ(f->cellSize, 4.f);
    // 2 x 3 samples need six heights. A list of another length would keep the field out of the
    // world and fail the `isInWorld` check below.
    EXPECT_EQ(f->heights, (std::vector<float>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(f->isInWorld());
    auto* m = roots[1]->getComponent<engine::MeshCollider>();
    EXPECT_EQ(m->vertices.size(), 3u);
    EXPECT_EQ(m->indices, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(m->isTrigger);
    EXPECT_TRUE(m->isInWorld());
    // Only the plane has a RigidBody; the land's colliders are static and add no body to the
    // count.
    EXPECT_EQ(physics.bodyCount(), 1u);
}

// The field spans 0 to 4 in x and z, so the ball at (2, 2) comes down on its middle sample. The
// surface is at the land's y = 1, and the ball's radius of 0.5 puts its centre at 1.5.
TEST_F(PhysicsTest, ABodyFromASceneLandsOnAHeightFieldFromIt) {
    auto roots = world.loadText(R"({"objects": [
      {"name": "Ball", "position": [2, 5, 2], "components": [
        {"type": "RigidBody"}, {"type": "SphereCollider", "radius": 0.5}]},
      {"name": "Land", "position": [0, 1, 0], "components": [
        {"type": "HeightFieldCollider", "resolutionX": 3, "resolutionZ": 3, "cellSize": 2,
         "heights": [0, 0, 0, 0, 0, 0, 0, 0, 0]}]}]})");
    ASSERT_EQ(roots.size(), 2u);
    // Added before the first step, so that it is there when the ball lands.
    auto& hears = roots[0]->addComponent<ContactProbe>();
    // 3 s: the 3.5 m fall takes about 0.84 s, and the rest lets the ball settle and would show a
    // second enter event while it lies there.
    steps(150);
    EXPECT_NEAR(roots[0]->position().y, 1.5f, 0.05f);
    EXPECT_EQ(hears.collisions, std::vector<std::string>{"Land"});
}

}  // namespace
}  // namespace physics_test
