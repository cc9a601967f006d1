#pragma once
// Shows its object's image and text only while touch is the device in use (the last input came
// from a finger): an on-screen control for fingers, such as a joystick square, stays out of the
// way of mouse, keyboard and controller players, and of a device with no touch screen at all.
// Hidden until the first touch; hidden again once the player goes back to another device.
#include "platform/core/behaviour.h"

namespace engine {

class ShownWithTouch final : public Behaviour {
protected:
    void onEnable() override;
    void onFrame() override;

private:
    void apply();
};

}  // namespace engine
