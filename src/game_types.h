#pragma once
// Registers every type the game's scene files can name: the engine's components and the
// game's behaviours.
namespace engine {
class TypeRegistry;
}

namespace Skyrig {
void registerAllTypes(engine::TypeRegistry& registry);
}
