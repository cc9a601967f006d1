/*
 * Plays sources through OpenAL and keeps the device in step with their fields and with the global
 * listener state. startVoice() registers a source and, if the device has a voice to give, attaches
 * the clip's shared buffer to it. From then on lateFrame() passes on the listener's gain and
 * pause, moves the sources' clocks and sends the fields that changed. Without a device the
 * registered sources run on their clocks alone. release() cuts the link on both sides, so sources_
 * keeps no pointer to a source that has let go.
 */
#include "platform/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/audio/sound_library_messages.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"

namespace engine {

namespace {
// The context made current last. OpenAL has one current context per process; keeping track
// of it lets several systems (tests) take turns without a device call per operation.
ALCcontext* g_madeCurrent = nullptr;
}  // namespace

// Owns the OpenAL device, its context and one buffer per clip, so sources that play the same clip
// share its samples on the device.
struct AudioSystem::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's clip alive
        ALuint id = 0;
    };
    // Keyed by address: as each entry holds its clip, the address cannot be reused by a new clip
    // that would then find the old buffer.
    std::map<const AudioClip*, Buffer> buffers;
    bool outOfVoicesReported = false;

    void makeCurrent() {
        if (g_madeCurrent != context) {
            alcMakeContextCurrent(context);
            g_madeCurrent = context;
        }
    }

    // The device buffer of a clip, made on first use; 0 when the device refuses it.
    ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = buffers.find(clip.get()); it != buffers.end()) return it->second.id;
        // Clears an error left by an earlier call, so the check after alGenBuffers tells of that
        // call alone.
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        if (alGetError() != AL_NO_ERROR) return 0;
        const auto& samples = clip->samples();
        // The size is in bytes and counts both channels: 1000 stereo frames are 2000 samples, 4000
        // bytes.
        alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            logError(concat("audio: the device refused the clip \"", clip->name(), "\""));
            id = 0;
        }
        // A refused clip is kept too, with id 0, so later plays neither upload it again nor repeat
        // the error line.
        buffers.emplace(clip.get(), Buffer{clip, id});
        return id;
    }

    ~Device() {
        makeCurrent();
        for (auto& [clip, b] : buffers)
            if (b.id) alDeleteBuffers(1, &b.id);
        // A context must not be current when it is destroyed. Clearing g_madeCurrent as well makes
        // the next system bind its own context instead of taking it as bound.
        alcMakeContextCurrent(nullptr);
        g_madeCurrent = nullptr;
        alcDestroyContext(context);
        alcCloseDevice(device);
    }
};

// A null name asks OpenAL for the default device. On failure device_ stays null, which the other
// methods test before they touch OpenAL.
AudioSystem::AudioSystem(const std::string& deviceName) {
    routeSoundLibraryMessagesToLog();  // the libraries' search for a device is not the player's business
    ALCdevice* dev = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    ALCcontext* ctx = dev ? alcCreateContext(dev, nullptr) : nullptr;
    if (!ctx) {
        if (dev) alcCloseDevice(dev);
        logWarning(concat("audio: no output device (", deviceName.empty() ? "default" : deviceName,
                          "), playing without sound"));
        return;
    }
    device_ = std::make_unique<Device>();
    device_->device = dev;
    device_->context = ctx;
    device_->makeCurrent();
    applyListener();
}

// The loop walks a copy because release() erases from sources_. The voices go before the device,
// since OpenAL does not delete a buffer that is still attached to a source.
AudioSystem::~AudioSystem() {
    // Sources may outlive the system (the engine tears down after it): they go on silently.
    for (AudioSource* s : std::vector<AudioSource*>(sources_)) release(*s);
    device_.reset();
}

std::string AudioSystem::deviceName() const {
    if (!device_) return {};
    const ALCchar* name = alcGetString(device_->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

// ------------------------------------------------------------------ frames

void AudioSystem::lateFrame() {
    // Comes first because it also makes this system's context current, which applyParams() below
    // relies on.
    applyListener();
    advanceClocks();
    if (!device_) return;
    for (AudioSource* s : sources_)
        if (s->voice_) applyParams(*s);
}

void AudioSystem::advanceClocks() {
    for (AudioSource* s : sources_) s->advanceClock();
}

void AudioSystem::applyListener() {
    if (!device_) {
        pauseApplied_ = AudioListener::paused();
        return;
    }
    device_->makeCurrent();
    const float gain = AudioListener::enabledCount() > 0 ? AudioListener::volume() : 0.f;
    alListenerf(AL_GAIN, gain);
    const bool pause = AudioListener::paused();
    // The voices are walked only when the pause flips; one started during a pause is paused by
    // startVoice() itself.
    if (pause == pauseApplied_) return;
    pauseApplied_ = pause;
    // Only the pause holds voices in the paused state, so the paused ones are exactly those
    // to let go on.
    for (AudioSource* s : sources_) {
        if (!s->voice_) continue;
        ALint state = 0;
        alGetSourcei(s->voice_, AL_SOURCE_STATE, &state);
        if (pause && state == AL_PLAYING) alSourcePause(s->voice_);
        if (!pause && state == AL_PAUSED) alSourcePlay(s->voice_);
    }
}

// ------------------------------------------------------------------ voices

void AudioSystem::startVoice(AudioSource& s) {
    // Registered even without a device or a free voice, so that advanceClocks() still reaches the
    // source.
    if (s.system_ != this) {
        s.system_ = this;
        sources_.push_back(&s);
    }
    if (!device_ || !s.clip_) return;
    device_->makeCurrent();
    if (!s.voice_) {
        alGetError();
        ALuint id = 0;
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR) {
            // The device has run out of voices: this source plays on its game-time clock.
            if (!device_->outOfVoicesReported) logWarning("audio: the device has no more voices, some sounds are silent");
            device_->outOfVoicesReported = true;
            return;
        }
        s.voice_ = id;
        // Every sound is heard as it is, wherever its object stands.
        alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(id, AL_POSITION, 0.f, 0.f, 0.f);
        // The values applyParams() sends are never negative, so -1 matches none of them and a new
        // voice gets all three.
        s.appliedGain_ = s.appliedPitch_ = -1.f;
        s.appliedLoop_ = -1;
    }
    const ALuint buffer = device_->bufferFor(s.clip_);
    // OpenAL does not change the buffer of a playing or paused source, so the voice is stopped
    // first; this also makes a repeated play() start over.
    alSourceStop(s.voice_);
    alSourcei(s.voice_, AL_BUFFER, static_cast<ALint>(buffer));
    if (!buffer) return;
    applyParams(s);
    alSourcePlay(s.voice_);
    // Played and then paused, so the voice is in the AL_PAUSED state that applyListener() looks
    // for when the pause ends.
    if (AudioListener::paused()) alSourcePause(s.voice_);
}

void AudioSystem::stopVoice(AudioSource& s) {
    if (!device_ || !s.voice_) return;
    device_->makeCurrent();
    alSourceStop(s.voice_);
}

void AudioSystem::release(AudioSource& s) {
    std::erase(sources_, &s);
    if (device_ && s.voice_) {
        device_->makeCurrent();
        alSourceStop(s.voice_);
        alDeleteSources(1, &s.voice_);
    }
    s.voice_ = 0;
    s.system_ = nullptr;
}

// Sends only what differs from the last values sent. The caller must have made the context current
// and the source must have a voice. Volume 1.5 goes out as 1; a negative or NaN volume or pitch
// fails the >= test and goes out as 0.
void AudioSystem::applyParams(AudioSource& s) {
    const float gain = s.mute ? 0.f : (s.volume >= 0.f ? std::min(s.volume, 1.f) : 0.f);
    const float pitch = s.pitch >= 0.f ? s.pitch : 0.f;
    const int looping = s.loop ? 1 : 0;
    if (gain != s.appliedGain_) alSourcef(s.voice_, AL_GAIN, gain);
    if (pitch != s.appliedPitch_) alSourcef(s.voice_, AL_PITCH, pitch);
    if (looping != s.appliedLoop_) alSourcei(s.voice_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    s.appliedGain_ = gain;
    s.appliedPitch_ = pitch;
    s.appliedLoop_ = looping;
}

bool AudioSystem::voicePlaying(const AudioSource& s) const {
    if (!device_ || !s.voice_) return false;
    device_->makeCurrent();
    ALint state = 0;
    alGetSourcei(s.voice_, AL_SOURCE_STATE, &state);
    // A voice held by the listener pause counts as playing, so logic that waits for the end of a
    // sound keeps waiting.
    return state == AL_PLAYING || state == AL_PAUSED;
}

double AudioSystem::voiceOffset(const AudioSource& s) const {
    if (!device_ || !s.voice_) return 0.0;
    device_->makeCurrent();
    ALfloat seconds = 0.f;
    alGetSourcef(s.voice_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

std::optional<AudioSystem::VoiceState> AudioSystem::voiceState(const AudioSource& s) const {
    // A voice id means something only in the context that made it, so a source tied to another
    // system gets no answer.
    if (!device_ || !s.voice_ || s.system_ != this) return std::nullopt;
    device_->makeCurrent();
    VoiceState v;
    ALint state = 0, looping = 0;
    alGetSourcei(s.voice_, AL_SOURCE_STATE, &state);
    alGetSourcei(s.voice_, AL_LOOPING, &looping);
    alGetSourcef(s.voice_, AL_GAIN, &v.gain);
    alGetSourcef(s.voice_, AL_PITCH, &v.pitch);
    v.playing = state == AL_PLAYING || state == AL_PAUSED;
    v.paused = state == AL_PAUSED;
    v.looping = looping == AL_TRUE;
    v.offset = voiceOffset(s);
    return v;
}

float AudioSystem::listenerGain() const {
    if (!device_) return 0.f;
    device_->makeCurrent();
    ALfloat gain = 0.f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

}  // namespace engine
