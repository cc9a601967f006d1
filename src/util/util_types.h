#pragma once
// The scene types of the helper library (the tween effects), registered by name with their fields for the scene files.
namespace engine {
class TypeRegistry;
}

namespace Skyrig {
void registerUtilTypes(engine::TypeRegistry& registry);
}
