#pragma once
// Registers every type the game's scene files can name: the engine's components and the
// game's behaviours. Each game folder registers its own in <folder>_types.cpp.
namespace engine {
class TypeRegistry;
}

namespace Skyrig {
void registerAllTypes(engine::TypeRegistry& registry);
void registerGameTypes(engine::TypeRegistry& registry);      // src/game
void registerAudioLibraryTypes(engine::TypeRegistry& registry);  // src/audio
void registerServiceTypes(engine::TypeRegistry& registry);   // src/services
void registerMenuTypes(engine::TypeRegistry& registry);      // src/menus
void registerUtilTypes(engine::TypeRegistry& registry);      // src/util
void registerPromoTypes(engine::TypeRegistry& registry);     // src/promo
}  // namespace Skyrig
