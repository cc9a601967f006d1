#pragma once
// A physics body as a component. The simulation moves the body's object; forces and torques
// given between steps act during the next step. Units: metres, kilograms, seconds, degrees
// for rotations; drag and angular drag are per-second damping as game engines give them
// (velocity *= 1 / (1 + drag * dt) each step), converted to Bullet's form inside the layer.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    // Scene fields.
    float mass = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    void setMass(float m);
    void setDrag(float d);
    void setAngularDrag(float d);
    void setUseGravity(bool g);
    void setKinematic(bool k);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // world axes, radians per second
    void setAngularVelocity(Vec3 w);

    void addForce(Vec3 worldForce, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 worldTorque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
    // Turns the body to `rotation` at the next step (kinematic bodies: smoothly moved).
    void moveRotation(Quat rotation);
    void movePosition(Vec3 position);

    Vec3 position() const;
    Quat rotation() const;

    struct Impl;
    Impl* impl() const { return impl_.get(); }

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
