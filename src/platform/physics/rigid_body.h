#pragma once
// A physics body as a component. The simulation moves the body's object; forces and torques
// given between steps act during the next step. Units: metres, kilograms, seconds, degrees
// for rotations; drag and angular drag are per-second damping as game engines give them
// (velocity *= 1 / (1 + drag * dt) each step), converted to Bullet's form inside the layer.
//
// The body's shape is made of the colliders on its object and on its children (those under
// another body belong to that one). Its centre of mass is the object's origin; its inertia
// comes from those colliders (a body with none gets the inertia of a 0.5 m sphere).
//
// The object's placement is the body's: the simulation writes it after each step, and moving
// the object by code teleports the body at the next step (velocities are kept). A kinematic
// body is moved only by its object or by movePosition / moveRotation, never by forces.
//
// Without a PhysicsWorld in the engine the body is inert: velocity reads what was set, forces
// and moves are ignored, and nothing is logged.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

enum class ForceMode {
    Force,           // newtons, integrated over the step and divided by the mass
    Acceleration,    // m/s², integrated over the step, whatever the mass
    Impulse,         // N·s, applied at once, divided by the mass
    VelocityChange,  // m/s, applied at once, whatever the mass
};

class RigidBody final : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    // Scene fields. Writing them directly takes effect at the next step; the setters apply
    // at once.
    float mass = 1.f;           // kilograms; values below 1e-7 are taken as 1e-7
    float drag = 0.f;           // per second; negative values are taken as 0
    float angularDrag = 0.05f;  // per second; negative values are taken as 0
    bool useGravity = true;     // gravity is -9.81 m/s² along y unless the world says otherwise
    bool isKinematic = false;

    void setMass(float m);
    void setDrag(float d);
    void setAngularDrag(float d);
    void setUseGravity(bool g);
    void setKinematic(bool k);

    Vec3 velocity() const;  // world axes, metres per second
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // world axes, radians per second
    void setAngularVelocity(Vec3 w);

    void addForce(Vec3 worldForce, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 worldTorque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
    // Turns the body to `rotation` at the next step (kinematic bodies: smoothly moved, so what
    // they push is pushed with their velocity; others: turned there, velocities kept).
    void moveRotation(Quat rotation);
    void movePosition(Vec3 position);

    // The body's placement in the world as the simulation has it (the object's, when the
    // body is in no world).
    Vec3 position() const;
    Quat rotation() const;

    // The layer's state of the body (defined in physics_links.h).
    struct Impl;
    Impl* impl() const { return impl_.get(); }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void settingsChanged();

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
