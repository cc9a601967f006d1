/*
 * Turns the M key and the button operations into one call, SetAudioMute, which writes the flag to
 * the sources it finds and then remembers it. ToggleAudio works from that remembered value and
 * does not ask the sources.
 */
#include "audio/source_muting.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void MuteManager::registerType(engine::TypeRegistry& r) {
    r.type<MuteManager>("MuteManager")
        .field("muted", &MuteManager::muted)
        .operation("ToggleAudio", &MuteManager::ToggleAudio)
        .operation("EnableAudio", &MuteManager::EnableAudio)
        .operation("DisableAudio", &MuteManager::DisableAudio);
}

void MuteManager::onFrame() {
    if (engine::Input::getKeyDown(engine::Key::M)) ToggleAudio();
}

void MuteManager::ToggleAudio() { SetAudioMute(!muted); }

void MuteManager::SetAudioMute(bool mute) {
    for (engine::AudioSource* source : engine::Engine::current().findObjectsOfType<engine::AudioSource>())
        source->mute = mute;
    // Recorded even when no source was found, so the next toggle still reverses direction.
    muted = mute;
}

void MuteManager::EnableAudio() { SetAudioMute(true); }

void MuteManager::DisableAudio() { SetAudioMute(false); }

}  // namespace Skyrig
