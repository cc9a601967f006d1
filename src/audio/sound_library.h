#pragma once
// The sound library: a table of named sounds, each with its own audio source, played by name
// with a small random spread of volume and pitch. The first library made in the process
// stays for good (it survives every scene load, and so the music runs on from scene to
// scene); a library that a later scene brings along removes itself.
//
// Scene files give the table as parallel columns, one entry per element of soundNames;
// a shorter column leaves the entries past its end at the Sound defaults:
//   "soundNames": ["Theme", "Tin"], "soundClips": ["Theme", "Tin"], "soundLoops": [true],
//   "soundVolumes": [...], "soundVolumeVariances": [...], "soundPitches": [...],
//   "soundPitchVariances": [...]
// Clips are named as in sounds/NAME.ogg. Code that builds a library fills `sounds` itself,
// on an object that is not active yet (the table is read when the object first goes active).
#include <string>
#include <vector>

#include "audio/sound.h"
#include "platform/core/behaviour.h"
#include "platform/core/random.h"
#include "platform/core/handle.h"
#include "platform/core/process_wide.h"
#include "platform/core/scene_object.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class AudioManager : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    // The library that lives for the process; empty until the first one is created, and
    // never cleared (it reads empty if that library was destroyed some other way).
    static engine::ProcessWide<engine::Handle<AudioManager>> instance;

    std::string mixerGroup;  // the output group of every source
    engine::Handle<engine::SceneObject> maincamera;   // not read
    engine::Handle<engine::SceneObject> maincamera2;  // not read
    engine::Handle<engine::SceneObject> audiolistner;  // its listener is switched by mute/unmute
    std::vector<Sound> sounds;

    // The table's columns as scene files give them, turned into `sounds` when created.
    std::vector<std::string> soundNames;
    std::vector<std::string> soundClips;
    std::vector<float> soundVolumes;
    std::vector<float> soundVolumeVariances;
    std::vector<float> soundPitches;
    std::vector<float> soundPitchVariances;
    std::vector<bool> soundLoops;

protected:
    void onCreate() override;
    void onStart() override;

public:
    // Plays the first entry named exactly `sound`, starting it over if it is still sounding.
    void Play(const std::string& sound);

    // Buttons: the listener pause, and the listener of `audiolistner` off / on.
    void mute();
    void unmute();

private:
    void addTableRows();

    // The spread of each sound's volume and pitch is drawn from numbers of the library's own:
    // a sound never takes a number from the game's, so what is heard has no say in the course.
    engine::RandomSource variance_;
};

// Plays `sound` on the first active library, as the game's buttons and controllers ask for
// their sounds; with no library about, nothing plays.
void playSound(const std::string& sound);

}  // namespace Skyrig
