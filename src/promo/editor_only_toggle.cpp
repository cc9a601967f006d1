/*
 * Repeats the tag search at start and on each frame, so the handle that disablebutton hides
 * through is the result of the latest search and is replaced by the next one.
 */
#include "promo/editor_only_toggle.h"

#include "platform/core/engine.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void moregames::registerType(engine::TypeRegistry& r) {
    r.type<moregames>("moregames").operation("disablebutton", &moregames::disablebutton);
}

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
