/*
 * Reads the last input device when enabled and on each frame, and enables or disables the Image
 * and Text on its object to match, skipping a missing one.
 */
#include "platform/ui/shown_with_touch.h"

#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

void ShownWithTouch::onEnable() { apply(); }

void ShownWithTouch::onFrame() { apply(); }

void ShownWithTouch::apply() {
    const bool touch = Input::lastDevice() == InputDevice::Touch;
    if (auto* image = object().getComponent<Image>()) image->setEnabled(touch);
    if (auto* text = object().getComponent<Text>()) text->setEnabled(touch);
}

}  // namespace engine
