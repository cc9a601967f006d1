// Fuzz target: any text handed to the scene loader is either a checked scene or one error line.
// Every type the game's scenes can name is registered, so the checker's paths are reached.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game_types.h"
#include "platform/core/log.h"
#include "platform/scene_io/scene_loader.h"
#include "platform/scene_io/type_registry.h"

namespace {

engine::SceneLoader& loader() {
    static engine::SceneLoader* instance = [] {
        Skyrig::registerAllTypes(engine::TypeRegistry::global());
        return new engine::SceneLoader(engine::TypeRegistry::global());
    }();
    return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::LogMute mute;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)loader().parseScene(text, "fuzz");
    return 0;
}
