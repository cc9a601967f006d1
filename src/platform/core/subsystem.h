#pragma once
// A subsystem of the engine (input, physics, UI, audio, renderer, web requests) plugs into
// the frame loop through these hooks. Each is chosen once, by the application.
namespace engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Start of the frame, before anything else: poll devices, deliver UI presses.
    virtual void beginFrame() {}
    // One fixed physics step, after the behaviours' onPhysicsStep.
    virtual void physicsStep(float /*fixedDeltaTime*/) {}
    // After each physics step: contact events.
    virtual void afterPhysicsStep() {}
    // After behaviours, routines and delayed calls: completions, audio, drawing.
    virtual void lateFrame() {}
    // Order among subsystems: lower runs first in every hook.
    virtual int order() const { return 0; }
};

}  // namespace engine
