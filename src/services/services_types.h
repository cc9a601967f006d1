#pragma once
// The scene types of the game services, analytics and ads, registered by name with their fields for the scene files.
namespace engine {
class TypeRegistry;
}

namespace Skyrig {
void registerServiceTypes(engine::TypeRegistry& registry);
}
