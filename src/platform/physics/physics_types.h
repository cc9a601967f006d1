#pragma once
// Registers this folder's scene types (the colliders and the rigid body) with the scene registry.
namespace engine {
class TypeRegistry;
void registerPhysicsTypes(TypeRegistry& registry);
}  // namespace engine
