#pragma once
// The audio subsystem: owns the output device and plays the sources' clips on it (OpenAL Soft
// behind this interface). Every source is a "voice" on the device; clips become device
// buffers the first time they play and stay until the system goes.
//
// Without a device (none on the machine, or it cannot be opened) the system writes one
// warning line and the game plays silently: sources keep their state on their game-time
// clocks and the device is never called.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/locator.h"
#include "platform/core/subsystem.h"

namespace engine {

class AudioSource;
class AudioListener;

class AudioSystem : public Subsystem {
public:
    // Opens the named output device; empty names the machine's default device, which is
    // what the game uses.
    explicit AudioSystem(const std::string& deviceName = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system sources play through: the one made last that still exists.
    static AudioSystem* current() { return Locator<AudioSystem>::current(); }

    bool hasDevice() const { return device_ != nullptr; }
    // The device's own name; empty without one.
    std::string deviceName() const;

    // Passes changed source fields, the master volume and the pause on to the device, and
    // moves the game-time clocks of the sources on.
    void lateFrame() override;
    int order() const override { return 50; }

    // What the device is doing with a source, read back from it (tests and diagnostics).
    // Empty when the source has no voice.
    struct VoiceState {
        bool playing = false;  // playing or held by the listener pause
        bool paused = false;   // held by the listener pause
        float gain = 0.f;
        float pitch = 0.f;
        bool looping = false;
        double offset = 0.0;  // seconds into the clip
    };
    std::optional<VoiceState> voiceState(const AudioSource& source) const;
    // The device's listener gain: the master volume, or 0 while no listener is enabled.
    float listenerGain() const;

private:
    friend class AudioSource;
    friend class AudioListener;
    struct Device;

    void startVoice(AudioSource& s);
    void stopVoice(AudioSource& s);
    void release(AudioSource& s);
    bool voicePlaying(const AudioSource& s) const;
    double voiceOffset(const AudioSource& s) const;
    void applyParams(AudioSource& s);
    // The master volume, the enabled listeners and the pause, as they are now.
    void applyListener();
    void advanceClocks();

    std::unique_ptr<Device> device_;
    std::vector<AudioSource*> sources_;  // every live source that has played through this system
    bool pauseApplied_ = false;
    Installed<AudioSystem> installed_{this};
};

}  // namespace engine
