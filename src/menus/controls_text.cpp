/*
 * Chooses the wording for the last used input device at start and again every frame, and puts it
 * on the label.
 */
#include "menus/controls_text.h"

#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace Skyrig {

void ControlsText::onStart() {
    if (!label) label = object().getComponent<engine::Text>();
    show();
}

void ControlsText::onFrame() { show(); }

void ControlsText::show() {
    if (!label) return;
    const std::string* wording = &mouse;
    switch (engine::Input::lastDevice()) {
        case engine::InputDevice::Touch: wording = &touch; break;
        case engine::InputDevice::Keys: wording = &keys; break;
        case engine::InputDevice::Gamepad: wording = &gamepad; break;
        case engine::InputDevice::Mouse: break;
    }
    if (wording->empty()) wording = &mouse;
    // Writes only on a difference, so frames without a change leave the label untouched.
    if (label->text != *wording) label->text = *wording;
}

}  // namespace Skyrig
