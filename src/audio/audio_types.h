#pragma once
// The scene types of the sound library and the mute, registered by name with their fields for the scene files.
namespace engine {
class TypeRegistry;
}

namespace Skyrig {
void registerAudioLibraryTypes(engine::TypeRegistry& registry);
}
