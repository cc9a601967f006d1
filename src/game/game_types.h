#pragma once
// The scene types of the flight game: the game controller, the aircraft and its controller, the spawners and the small behaviours, registered by name with their fields for the scene files.
namespace engine {
class TypeRegistry;
}

namespace Skyrig {
void registerGameTypes(engine::TypeRegistry& registry);
}
