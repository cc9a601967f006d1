#pragma once
// Shared by the sound library's tests: a test world with an AudioSystem (OpenAL Soft's null
// device, or no device at all: the library must behave the same either way), and scene files
// written to a private asset folder that the loader searches first.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "audio/sound_library.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/test_world.h"

namespace library_test {

inline const std::string kNoDevice = "Skyrig test: no such device";

// The library as a scene holds it: the five sounds, the music looping, heard through the
// camera's listener.
inline std::string libraryObject(const std::string& extraFields = "") {
    return R"({"name": "AudioManager", "components": [{"type": "AudioManager", "audiolistner": "cam",
        "mixerGroup": "Master",
        "soundNames": ["Theme", "Button", "Tin", "Tin2", "Boom"],
        "soundClips": ["Theme", "Button", "Tin", "Tin2", "Boom"],
        "soundLoops": [true])" +
           extraFields + "}]}";
}
inline const std::string kCamera = R"({"name": "Main Camera", "id": "cam", "components": [{"type": "AudioListener"}]})";

class LibraryWorld {
public:
    explicit LibraryWorld(const std::string& deviceName) : audio(deviceName) {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyrig-sound-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        assets = pattern;
        std::filesystem::create_directories(assets / "scenes");
        // First, before the folders already named (the browser build's tests name the host's
        // asset folders there, where the sounds are).
        std::string searched = assets.string();
        if (const char* was = std::getenv("SKYRIG_ASSETS")) {
            previousAssets = was;
            searched += ":" + *previousAssets;
        }
        setenv("SKYRIG_ASSETS", searched.c_str(), 1);
        engine::AudioListener::setPause(false);
        engine::AudioListener::setVolume(1.f);
        world.engine().addSubsystem(audio);
    }
    ~LibraryWorld() {
        world.engine().removeSubsystem(audio);
        engine::AudioListener::setPause(false);
        if (previousAssets) setenv("SKYRIG_ASSETS", previousAssets->c_str(), 1);
        else unsetenv("SKYRIG_ASSETS");
        std::error_code ec;
        std::filesystem::remove_all(assets, ec);
    }

    // Builds objects (a comma-separated list of objects) into the running scene, at once.
    bool loadObjects(const std::string& objectsJson) {
        return !world.loadText(R"({"objects": [)" + objectsJson + "]}").empty();
    }

    void writeScene(const std::string& name, const std::string& objectsJson) {
        std::ofstream(assets / "scenes" / (name + ".json")) << R"({"objects": [)" << objectsJson << "]}";
    }

    // Game time and real time together: the null device plays on the wall clock, a silent
    // source on game time.
    void play(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        world.runUntil([] { return false; }, seconds);
        std::this_thread::sleep_until(until);
    }

    Skyrig::AudioManager* library() { return world.engine().findObjectOfType<Skyrig::AudioManager>(); }
    Skyrig::Sound* sound(const std::string& name) {
        for (auto& s : library()->sounds)
            if (s.name == name) return &s;
        return nullptr;
    }

    testing_support::TestWorld world;
    engine::AudioSystem audio;
    std::filesystem::path assets;
    std::optional<std::string> previousAssets;
};

// The device modes the library runs in.
inline std::string deviceLabel(const testing::TestParamInfo<std::string>& info) {
    return info.param.empty() ? "NullDevice" : "NoDevice";
}

}  // namespace library_test
