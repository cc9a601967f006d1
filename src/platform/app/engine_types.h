#pragma once
// Registers every scene type of the engine: each folder's own register<Folder>Types, in one
// place, so that no folder of the engine needs to know the others' types.
namespace engine {
class TypeRegistry;
void registerEngineTypes(TypeRegistry& registry);
}  // namespace engine
