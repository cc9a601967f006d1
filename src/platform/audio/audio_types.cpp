/*
 * Binds the audio source's data members and its play and stop methods to text names in the type
 * registry; the strings, not the C++ identifiers, are what the registry is given, so "clip"
 * reaches clipName and "output" reaches outputGroup.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void registerAudioTypes(TypeRegistry& r) {
    r.type<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clipName)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("output", &AudioSource::outputGroup)
        .operation("play", &AudioSource::play)
        .operation("stop", &AudioSource::stop);
    // Its one setting is the component's own enabled flag.
    r.type<AudioListener>("AudioListener");
}

}  // namespace engine
