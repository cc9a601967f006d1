#pragma once
// Registers this folder's scene types with the scene registry: the camera, and the meshes and
// settings of what the window draws.
namespace engine {
class TypeRegistry;
void registerRenderTypes(TypeRegistry& registry);    // camera
void registerRendererTypes(TypeRegistry& registry);  // meshes and what the window draws
}  // namespace engine
