#pragma once
// Registers this folder's scene types (the audio source and the listener) with the scene registry.
namespace engine {
class TypeRegistry;
void registerAudioTypes(TypeRegistry& registry);
}  // namespace engine
