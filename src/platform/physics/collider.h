#pragma once
// Base of the colliders: a shape on an object that bodies bump into, or a trigger that reports
// what enters it without pushing back.
//
// A collider belongs to the nearest enabled RigidBody on its object or its parents (its
// `attachedRigidbody`) and moves with it; with none it is static and follows its object when
// code moves it. Its shape is placed at `center` in the object's own axes and takes the
// object's scale. Disabling the collider or deactivating its object takes it out of the world;
// enabling it puts it back.
//
// Shape fields are read when the collider enters the world; the setters rebuild the shape at
// once, and so does a change of the object's scale (at the next step). A static collider moved
// under a body by re-parenting joins that body when it is next enabled. Without a PhysicsWorld
// in the engine a collider is inert.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
struct ColliderRecord;

enum class ColliderShape { Box, Sphere, Capsule, Mesh, HeightField };

class Collider : public Component {
public:
    ~Collider() override;

    // Scene fields.
    bool isTrigger = false;  // reports what enters it (onTriggerEnter) and pushes nothing back
    Vec3 center{0};          // offset of the shape in the object's own axes, before its scale

    void setTrigger(bool trigger);
    void setCenter(Vec3 offset);

    // The body this collider is part of, or null for a static collider.
    RigidBody* attachedRigidbody() const;
    // In a physics world now: enabled, its object active, and its shape usable.
    bool isInWorld() const { return link_.inSimulation; }

    virtual ColliderShape shape() const = 0;

    // The physics world's hold on this collider: set by the world only.
    struct Link {
        PhysicsWorld* world = nullptr;   // the world it registered with (null: none)
        ColliderRecord* record = nullptr;  // its entry there (null: not simulated)
        RigidBody* body = nullptr;         // the body it is part of (null: static)
        bool inSimulation = false;         // has a usable shape in the world
    };
    Link& link() { return link_; }

protected:
    Collider() = default;
    void onEnable() override;
    void onDisable() override;
    // Subclasses' setters call this after changing a shape field.
    void shapeChanged();

private:
    Link link_;
};

}  // namespace engine
