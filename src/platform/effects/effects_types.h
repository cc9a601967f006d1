#pragma once
// Registers this folder's scene types (the animations and the particle effects) with the scene registry.
namespace engine {
class TypeRegistry;
void registerEffectsTypes(TypeRegistry& registry);
}  // namespace engine
