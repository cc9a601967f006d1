#pragma once
// The scene types of the cross-promotion, registered by name with their fields for the scene files.
namespace engine {
class TypeRegistry;
}

namespace Skyrig {
void registerPromoTypes(engine::TypeRegistry& registry);
}
