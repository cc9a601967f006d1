#pragma once
// Registers every type the game's scene files can name: the engine's components and the
// game's behaviours. Each game folder registers its own (<folder>/<folder>_types.h).
namespace engine {
class TypeRegistry;
}

namespace Skyrig {
void registerAllTypes(engine::TypeRegistry& registry);
}  // namespace Skyrig
