/*
 * Each frame compares the active scene's name with fixed strings and switches one object on or
 * off; no state is kept between frames, so an opened or closed panel takes effect at the next
 * pass.
 */
#include "menus/more_games_button.h"

#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void Moregamecontroller::registerType(engine::TypeRegistry& r) {
    r.type<Moregamecontroller>("Moregamecontroller").field("moregamesbutton", &Moregamecontroller::moregamesbutton);
}

void Moregamecontroller::onFrame() {
    if (!moregamesbutton) return;
    const engine::Engine& eng = engine::Engine::current();
    const std::string& scene = engine::Scenes::activeName();
    auto set = [this](bool shown) { moregamesbutton->setActive(shown); };
    if (scene == "main") {
        set(false);
        if (eng.find("RetryMenu")) set(true);
    } else if (scene == "Menu") {
        set(true);
        // Both checks can only hide, so one open panel is enough whatever the other's state.
        if (eng.find("SettingMenu")) set(false);
        if (eng.find("infoMenu")) set(false);
    } else if (scene == "ZephGamesSampleScene" || scene == "Tutorial") {
        set(false);
    }
}

}  // namespace Skyrig
