#include "audio/sound_library.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void AudioManager::registerType(engine::TypeRegistry& r) {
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
}

engine::ProcessWide<engine::Handle<AudioManager>> AudioManager::instance{"Skyrig::AudioManager::instance"};

void playSound(const std::string& sound) {
    if (auto* library = engine::findObjectOfType<AudioManager>()) library->Play(sound);
}

void AudioManager::onCreate() {
    addTableRows();
    if (instance.value()) {
        // A later scene's copy: it goes at the end of the frame, with the sources made
        // below; the running library and its music carry on undisturbed.
        engine::destroy(object());
    } else {
        instance = this;
        object().keepAcrossLoads();
    }
    for (Sound& s : sounds) {
        auto& source = object().addComponent<engine::AudioSource>();
        // The library plays its sounds by name only; a source that started by itself
        // whenever the object came back on would play the whole table at once.
        source.playOnAwake = false;
        source.setClip(s.clip);
        source.loop = s.loop;
        source.outputGroup = mixerGroup;
        s.source = &source;
    }
}

void AudioManager::onStart() { Play("Theme"); }

void AudioManager::Play(const std::string& sound) {
    for (Sound& s : sounds) {
        if (s.name != sound) continue;
        if (!s.source) return;
        // Spreads are total widths, so each side gets half: volume * (1 +- variance / 2).
        const float a = variance_.range(-s.volumeVariance / 2.f, s.volumeVariance / 2.f);
        const float b = variance_.range(-s.pitchVariance / 2.f, s.pitchVariance / 2.f);
        s.source->volume = s.volume * (1.f + a);
        s.source->pitch = s.pitch * (1.f + b);
        s.source->play();
        return;
    }
    engine::logWarning(engine::concat("Sound: ", sound, " not found!"));
}

void AudioManager::mute() {
    engine::AudioListener::setPause(true);
    if (auto* listener = audiolistner ? audiolistner->getComponent<engine::AudioListener>() : nullptr)
        listener->setEnabled(false);
    object().keepAcrossLoads();
}

void AudioManager::unmute() {
    engine::AudioListener::setPause(false);
    if (auto* listener = audiolistner ? audiolistner->getComponent<engine::AudioListener>() : nullptr)
        listener->setEnabled(true);
    object().keepAcrossLoads();
}

void AudioManager::addTableRows() {
    for (std::size_t i = 0; i < soundNames.size(); ++i) {
        Sound s;
        s.name = soundNames[i];
        if (i < soundClips.size() && !soundClips[i].empty()) s.clip = engine::AudioClip::load(soundClips[i]);
        if (i < soundVolumes.size()) s.volume = soundVolumes[i];
        if (i < soundVolumeVariances.size()) s.volumeVariance = soundVolumeVariances[i];
        if (i < soundPitches.size()) s.pitch = soundPitches[i];
        if (i < soundPitchVariances.size()) s.pitchVariance = soundPitchVariances[i];
        if (i < soundLoops.size()) s.loop = soundLoops[i];
        sounds.push_back(std::move(s));
    }
}

}  // namespace Skyrig
