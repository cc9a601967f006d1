#include "promo/editor_only_toggle.h"

#include "platform/core/engine.h"

namespace Skyrig {

void moregames::onStart() { keepShown(); }

void moregames::onFrame() { keepShown(); }

void moregames::keepShown() {
    button = engine::Handle<engine::SceneObject>(engine::Engine::current().findWithTag("EditorOnly"));
    if (button) button->setActive(true);
}

void moregames::disablebutton() {
    if (button) button->setActive(false);
}

}  // namespace Skyrig
