/*
 * Keeps a label's text matched to the input device used last. At start the label is found if the
 * scene left it unset, then show() runs at once and again on each frame, so a change of device is
 * picked up by polling and needs no event.
 */
#include "menus/controls_text.h"

#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void ControlsText::registerType(engine::TypeRegistry& r) {
    // A panel's wording of the controls, for the device in use.
    r.type<ControlsText>("ControlsText")
        .field("label", &ControlsText::label)
        .field("mouse", &ControlsText::mouse)
        .field("touch", &ControlsText::touch)
        .field("keys", &ControlsText::keys)
        .field("gamepad", &ControlsText::gamepad);
}

void ControlsText::onStart() {
    if (!label) label = object().getComponent<engine::Text>();
    show();
}

void ControlsText::onFrame() { show(); }

void ControlsText::show() {
    if (!label) return;
    // The mouse wording is the starting value, so it also covers a device value that no case
    // names. A pointer avoids copying a string each frame.
    const std::string* wording = &mouse;
    switch (engine::Input::lastDevice()) {
        case engine::InputDevice::Touch: wording = &touch; break;
        case engine::InputDevice::Keys: wording = &keys; break;
        case engine::InputDevice::Gamepad: wording = &gamepad; break;
        case engine::InputDevice::Mouse: break;
    }
    // With Touch in use and `touch` empty, the pointer goes back to `mouse`; if that is empty too,
    // the label becomes blank.
    if (wording->empty()) wording = &mouse;
    // Written on a difference alone, so a steady device leaves the text untouched from frame to
    // frame.
    if (label->text != *wording) label->text = *wording;
}

}  // namespace Skyrig
