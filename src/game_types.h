#pragma once
// Registers every type the game's scene files can name: the engine's components and the
// game's behaviours, each of which registers its own fields in its own file (registerType).
namespace engine {
class TypeRegistry;
}

namespace Skyrig {
void registerAllTypes(engine::TypeRegistry& registry);
}  // namespace Skyrig
