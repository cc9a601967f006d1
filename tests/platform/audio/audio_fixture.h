#pragma once
// Shared by the audio layer's tests: a test world with a real AudioSystem (OpenAL Soft's
// null device under the test main, or no device at all), a listener to hear through, and
// clips made in memory.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/test_world.h"

namespace audio_test {

// A device name no machine has: opening it fails the way a missing device does.
inline const std::string kNoDevice = "Skyrig test: no such device";

// A quiet sine of `seconds` at 22.05 kHz.
inline std::shared_ptr<const engine::AudioClip> toneClip(double seconds, const std::string& name = "tone") {
    const int rate = 22050;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(1000.0 * std::sin(2.0 * 3.14159265 * 440.0 * static_cast<double>(i) / rate));
    return std::make_shared<const engine::AudioClip>(name, rate, 1, std::move(samples));
}

// Real time, for what a device does on its own clock.
inline bool waitRealTime(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

class AudioWorld {
public:
    explicit AudioWorld(const std::string& deviceName = {}) : audio(deviceName) {
        engine::AudioListener::setPause(false);
        engine::AudioListener::setVolume(1.f);
        world.engine().addSubsystem(audio);
        listenerObject = &world.engine().createObject("Main Camera");
        listenerObject->addComponent<engine::AudioListener>();
    }
    ~AudioWorld() {
        world.engine().removeSubsystem(audio);
    }

    // A source on a new object, with a clip, not yet playing.
    engine::AudioSource& source(std::shared_ptr<const engine::AudioClip> clip, const std::string& name = "speaker") {
        auto& s = world.engine().createObject(name).addComponent<engine::AudioSource>();
        s.setClip(std::move(clip));
        return s;
    }

    testing_support::TestWorld world;
    engine::AudioSystem audio;
    engine::SceneObject* listenerObject = nullptr;
};

}  // namespace audio_test
