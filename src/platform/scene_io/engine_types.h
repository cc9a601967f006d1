#pragma once
// Registers the engine's own component types (colliders, bodies, cameras, UI, audio) with
// the scene registry. Each folder of the engine registers its types in <folder>_types.cpp.
namespace engine {
class TypeRegistry;
void registerEngineTypes(TypeRegistry& registry);
void registerPhysicsTypes(TypeRegistry& registry);
void registerUiTypes(TypeRegistry& registry);
void registerAudioTypes(TypeRegistry& registry);
void registerRenderTypes(TypeRegistry& registry);    // camera
void registerRendererTypes(TypeRegistry& registry);  // meshes and what the window draws
}  // namespace engine
