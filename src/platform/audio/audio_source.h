#pragma once
// A sound player on a scene object. play() starts its clip from the beginning (a source that
// is already playing starts over), loop repeats it, mute silences it without stopping it.
// It is heard through the AudioSystem's device. With no device, or no AudioSystem at all, a
// source still keeps its state: isPlaying() follows the clip's length in game time, so game
// logic that waits on a sound behaves the same on a machine without sound.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/component.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource final : public Component {
public:
    // Scene fields.
    std::string clipName;     // "clip": sounds/NAME.ogg (or .wav) in the asset folders, loaded when created
    float volume = 1.f;       // 0..1
    float pitch = 1.f;        // playback speed, 1 = as recorded; a higher pitch ends sooner
    bool loop = false;
    bool mute = false;        // heard at volume 0; the clip runs on
    bool playOnAwake = true;  // plays each time the source becomes enabled (if it has a clip)
    std::string outputGroup;  // "output": the mixer group the source plays into

    AudioSource() = default;
    ~AudioSource() override;

    // Stops the source; the new clip plays at the next play().
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    // From the start of the clip. Without a clip, nothing happens.
    void play();
    void stop();
    // True from play() until stop() or the end of a clip that does not loop; a source held
    // by the listener pause is still playing.
    bool isPlaying() const;
    // Seconds into the clip (at pitch 1).
    double time() const;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    // The game-time clock of a source without a voice: moves position_ on to now.
    void advanceClock() const;
    void detachFromSystem();

    std::shared_ptr<const AudioClip> clip_;
    AudioSystem* system_ = nullptr;  // the system this source has played through
    std::uint32_t voice_ = 0;        // its voice on that system's device; 0 = none
    mutable bool playing_ = false;
    mutable double position_ = 0;  // seconds into the clip
    mutable double clockAt_ = 0;   // the game time position_ was taken at
    // What the voice was last given, so that a changed field reaches the device once.
    float appliedGain_ = -1.f;
    float appliedPitch_ = -1.f;
    int appliedLoop_ = -1;
};

}  // namespace engine
