#pragma once
// A behaviour is a component the frame loop drives. The order of its steps is written at the
// top of engine.cpp. Only behaviours that are enabled and whose object is active in the
// hierarchy get onStart, onFrame and onPhysicsStep.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Starts a routine on this behaviour; it runs at once up to its first wait. Starting on an
    // object that is not active in the hierarchy logs a warning and does nothing (returns 0).
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Calls `fn` after `delaySeconds` of scaled time, under `name`.
    void callLater(const std::string& name, float delaySeconds, std::function<void()> fn);
    // Calls `fn` after `delaySeconds`, then every `rateSeconds`.
    void callRepeating(const std::string& name, float delaySeconds, float rateSeconds, std::function<void()> fn);
    void cancelCall(const std::string& name);
    void cancelAllCalls();
    bool isCallPending(const std::string& name) const;

    bool hasStarted() const { return started_; }

protected:
    Behaviour() = default;
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}

public:
    // Contact steps, called by the physics layer after a physics step.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onCollisionEnter(Collision& /*collision*/) {}

private:
    friend class Engine;
    bool started_ = false;
    std::size_t engineIndex_ = static_cast<std::size_t>(-1);
};

}  // namespace engine
