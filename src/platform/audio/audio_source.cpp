/*
 * Plays a clip in one of two ways: through a voice on the AudioSystem's device or, without a
 * voice, by counting game time against the clip's length. play() rewinds and asks the current
 * system for a voice. isPlaying() and time() then ask the device if there is a voice, and
 * otherwise bring the clock up to date before they answer.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace engine {

AudioSource::~AudioSource() { detachFromSystem(); }

void AudioSource::onCreate() {
    if (!clip_ && !clipName.empty()) clip_ = AudioClip::load(clipName);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { detachFromSystem(); }

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    stop();
    clip_ = std::move(clip);
}

void AudioSource::play() {
    if (!clip_) return;
    // Brings clockAt_ up to now before the rewind; a source last timed at 5 s and played at 9 s
    // would otherwise jump 4 s ahead at the next look.
    advanceClock();
    playing_ = true;
    position_ = 0;
    AudioSystem* s = AudioSystem::current();
    if (system_ && system_ != s) detachFromSystem();
    if (s) s->startVoice(*this);
}

void AudioSource::stop() {
    playing_ = false;
    position_ = 0;
    if (system_) system_->stopVoice(*this);
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (voice_ && system_) {
        if (!system_->voicePlaying(*this)) playing_ = false;
    } else {
        advanceClock();
    }
    return playing_;
}

double AudioSource::time() const {
    if (voice_ && system_) return playing_ ? system_->voiceOffset(*this) : 0.0;
    advanceClock();
    return position_;
}

void AudioSource::advanceClock() const {
    Engine* e = Engine::currentOrNull();
    const double now = e ? e->time().time : clockAt_;
    if (playing_ && !AudioListener::paused() && clip_) {
        // Half a second of game time at pitch 2 moves 1 s through the clip; a looping 2 s clip
        // that reaches 2.3 s wraps to 0.3 s.
        position_ += std::max(0.0, now - clockAt_) * std::max(0.f, pitch);
        const double length = clip_->length();
        if (position_ >= length) {
            if (loop && length > 0) {
                position_ = std::fmod(position_, length);
            } else {
                playing_ = false;
                position_ = 0;
            }
        }
    }
    clockAt_ = now;
}

void AudioSource::detachFromSystem() {
    if (system_) system_->release(*this);
    system_ = nullptr;
    voice_ = 0;
}

}  // namespace engine
