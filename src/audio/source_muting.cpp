#include "audio/source_muting.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace Skyrig {

void MuteManager::onFrame() {
    if (engine::Input::getKeyDown(engine::Key::M)) ToggleAudio();
}

void MuteManager::ToggleAudio() { SetAudioMute(!muted); }

void MuteManager::SetAudioMute(bool mute) {
    for (engine::AudioSource* source : engine::Engine::current().findObjectsOfType<engine::AudioSource>())
        source->mute = mute;
    muted = mute;
}

void MuteManager::EnableAudio() { SetAudioMute(true); }

void MuteManager::DisableAudio() { SetAudioMute(false); }

}  // namespace Skyrig
