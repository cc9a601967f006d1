#pragma once
// Shows its objects only where the device has a tilt sensor (an accelerometer, as the input
// layer reports it), and hides them everywhere else: the tilt-steering setting is offered only
// where tilting can steer. It sits on an object that stays up (the settings panel itself), so
// it can show them again when a sensor turns up later, as a browser's first motion reading does.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace engine {

class ShownWithTilt final : public Behaviour {
public:
    std::vector<Handle<SceneObject>> objects;

protected:
    void onEnable() override;
    void onFrame() override;

private:
    void apply();
};

}  // namespace engine
