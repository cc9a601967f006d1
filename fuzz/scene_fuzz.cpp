// Fuzz target: any text handed to the scene loader is either a checked scene or one error line.
// Every type the game's scenes can name is registered, so the checker's paths are reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture logs;  // records without printing
    const bool checked = loader().parseScene(text, "fuzz").has_value();
    // A checked scene says nothing; a refusal ends with the file's own line (a template it
    // names may have said why first).
    const auto errors = logs.textsAt(engine::LogLevel::Error);
    if (checked ? !errors.empty()
                : errors.empty() || errors.back().find("nothing of the file was loaded") == std::string::npos)
        std::abort();
    return 0;
}
