/*
 * Binds the names used in scene files to members of AudioManager and MuteManager, so that scene
 * data can fill the fields and buttons can call the operations. The strings are the contract with
 * those files: renaming a member is harmless, renaming its string is not. `sounds` is not
 * registered, because AudioManager builds it from the columns in onCreate.
 */
#include "audio/audio_types.h"

#include "audio/sound_library.h"
#include "audio/source_muting.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void registerAudioLibraryTypes(engine::TypeRegistry& r) {
    // The table of sounds comes as parallel columns (see sound_library.h).
    r.type<AudioManager>("AudioManager")
        .field("mixerGroup", &AudioManager::mixerGroup)
        .field("maincamera", &AudioManager::maincamera)
        .field("maincamera2", &AudioManager::maincamera2)
        .field("audiolistner", &AudioManager::audiolistner)
        .field("soundNames", &AudioManager::soundNames)
        .field("soundClips", &AudioManager::soundClips)
        .field("soundVolumes", &AudioManager::soundVolumes)
        .field("soundVolumeVariances", &AudioManager::soundVolumeVariances)
        .field("soundPitches", &AudioManager::soundPitches)
        .field("soundPitchVariances", &AudioManager::soundPitchVariances)
        .field("soundLoops", &AudioManager::soundLoops)
        .operation("mute", &AudioManager::mute)
        .operation("unmute", &AudioManager::unmute);
    // A loaded `muted` decides which way the first ToggleAudio goes: from true, it unmutes.
    r.type<MuteManager>("MuteManager")
        .field("muted", &MuteManager::muted)
        .operation("ToggleAudio", &MuteManager::ToggleAudio)
        .operation("EnableAudio", &MuteManager::EnableAudio)
        .operation("DisableAudio", &MuteManager::DisableAudio);
}

}  // namespace Skyrig
