#include "platform/audio/audio_listener.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/process_wide.h"

namespace engine {

namespace {
ProcessWide<bool> g_paused{"engine::g_paused", false};
ProcessWide<float> g_volume{"engine::g_volume", 1.f};
int g_enabledListeners = 0;  // the listeners' own count: each takes back what it added
}  // namespace

void AudioListener::tellSystem() {
    if (AudioSystem* s = AudioSystem::current()) s->applyListener();
}

void AudioListener::setPause(bool paused) {
    if (paused == g_paused.value()) return;
    // The clocks of silent sources count the time up to now at the old state.
    if (AudioSystem* s = AudioSystem::current()) s->advanceClocks();
    g_paused = paused;
    tellSystem();
}

bool AudioListener::paused() { return g_paused; }

void AudioListener::setVolume(float volume) {
    // NaN reads as silent rather than reaching the device.
    g_volume = volume >= 0.f ? std::min(volume, 1.f) : 0.f;
    tellSystem();
}

float AudioListener::volume() { return g_volume; }

int AudioListener::enabledCount() { return g_enabledListeners; }

void AudioListener::onEnable() {
    ++g_enabledListeners;
    tellSystem();
}

void AudioListener::onDisable() {
    --g_enabledListeners;
    tellSystem();
}

}  // namespace engine
