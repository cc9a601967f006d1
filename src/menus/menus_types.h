#pragma once
// The scene types of the menus, the tutorial and the scene flow, registered by name with their fields for the scene files.
namespace engine {
class TypeRegistry;
}

namespace Skyrig {
void registerMenuTypes(engine::TypeRegistry& registry);
}
