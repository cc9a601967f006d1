#pragma once
// Registers this folder's scene types (the canvas, its rectangles, texts, images and buttons) with the scene registry.
namespace engine {
class TypeRegistry;
void registerUiTypes(TypeRegistry& registry);
}  // namespace engine
