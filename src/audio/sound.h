#pragma once
// One named sound of the sound library: its clip, how loud and how high it plays, and the
// random spread around both that keeps repeated sounds from sounding mechanical.
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/handle.h"

namespace Skyrig {

struct Sound {
    std::string name;  // the key Play() looks for, exactly (case-sensitive)
    std::shared_ptr<const engine::AudioClip> clip;
    float volume = 0.75f;         // 0..1
    float volumeVariance = 0.1f;  // total width of the volume spread, as a fraction of volume
    float pitch = 1.f;
    float pitchVariance = 0.1f;   // total width of the pitch spread, as a fraction of pitch
    bool loop = false;
    std::string mixerGroup;  // not read: every source plays into the library's own group
    engine::Handle<engine::AudioSource> source;  // made by the library when it is created
};

}  // namespace Skyrig
