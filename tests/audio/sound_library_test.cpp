// The sound library: one for the whole process, sounds played by name with a small random
// spread, and the music running on across scene loads. Every case runs with OpenAL's null
// device and with no device at all, where the game must behave the same.
#include "audio/sound_library.h"
#include "audio/source_muting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "library_world.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"

namespace {

using library_test::kCamera;
using library_test::libraryObject;
using library_test::LibraryWorld;
using Skyrig::AudioManager;

// Each case gets a fresh LibraryWorld, with the test parameter as the device name handed to its
// AudioSystem. A case puts objects into the running scene with loadObjects, or writes scene files
// and loads them, then runs a frame before it inspects the library.
class SoundLibrary : public ::testing::TestWithParam<std::string> {
protected:
    SoundLibrary() : w(GetParam()) {}
    // Guards the checks on voices and listener gain. The checks on the sources themselves run in
    // both modes.
    bool onDevice() const { return w.audio.hasDevice(); }
    LibraryWorld w;
};

INSTANTIATE_TEST_SUITE_P(Devices, SoundLibrary, ::testing::Values(std::string(), library_test::kNoDevice),
                         library_test::deviceLabel);

TEST_P(SoundLibrary, OneLibraryAcrossSceneLoadsWithTheMusicPlayingOn) {
    w.writeScene("first", kCamera + "," + libraryObject());
    // Both scenes carry a library of their own, so every later load brings in a second one that
    // has to give way to the first.
    w.writeScene("second", kCamera + "," + libraryObject() + R"(, {"name": "Ring"})");
    ASSERT_TRUE(w.world.loadScene("first"));
    w.world.frame();
    AudioManager* first = w.library();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AudioManager::instance.value().get(), first);
    // Copied rather than bound by reference, so the handle checked after each load is the one
    // taken here, not whatever the library's entry holds by then.
    auto theme = w.sound("Theme")->source;
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->isPlaying()) << "the music starts with the library";

    // Moves the music well away from its start, so that a restart would show as a position below
    // `before`. The clip lasts at least 20 seconds, so it cannot loop back to a small position
    // during this test.
    w.play(0.25);
    const double before = theme->time();
    EXPECT_GT(before, 0.1);

    // Starting from "first", the sequence covers a new scene, a return to one already visited, and
    // a repeat of that new scene.
    for (const char* next : {"second", "first", "second"}) {
        SCOPED_TRACE(next);
        engine::Scenes::load(next);
        w.world.frames(3);
        ASSERT_EQ(w.world.engine().scenes().activeSceneName(), next);
        ASSERT_NE(w.world.engine().find("Main Camera"), nullptr) << "the scene did load";
        auto libraries = w.world.engine().findObjectsOfType<AudioManager>();
        ASSERT_EQ(libraries.size(), 1u);
        EXPECT_EQ(libraries[0], first);
        // Five entries make five sources; ten would mean that the copy's sources had outlived it.
        EXPECT_EQ(AudioManager::instance.value().get(), first);
        // The copy went with the sources it made: only the first library's five are left.
        EXPECT_EQ(w.world.engine().findObjectsOfType<engine::AudioSource>().size(), 5u);
        EXPECT_TRUE(theme) << "the same source plays the music";
        EXPECT_TRUE(theme->isPlaying());
        EXPECT_GE(theme->time(), before) << "not started over";
    }
}

TEST_P(SoundLibrary, ANameMustMatchExactly) {
    ASSERT_TRUE(w.loadObjects(kCamera + "," + libraryObject()));
    w.world.frame();
    // Near misses of "Tin": other case, a space after or before, a prefix, and no name at all. The
    // capture is made anew for each, so the single expected line belongs to that one call.
    for (const std::string name : {"tin", "TIN", "Tin ", " Tin", "Ti", ""}) {
        SCOPED_TRACE("\"" + name + "\"");
        engine::LogCapture log;
        w.library()->Play(name);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
        EXPECT_EQ(log.lines()[0].text, "Sound: " + name + " not found!");
        EXPECT_FALSE(w.sound("Tin")->source->isPlaying());
    }
    engine::LogCapture log;
    w.library()->Play("Tin");
    EXPECT_TRUE(w.sound("Tin")->source->isPlaying());
    EXPECT_TRUE(log.lines().empty());
}

TEST_P(SoundLibrary, WithoutSpreadASoundPlaysAtExactlyItsVolumeAndPitch) {
    // Only the first entry has a spread. Tin's zeros come second in each list, so the test also
    // fails if variances are matched to the wrong entry.
    ASSERT_TRUE(w.loadObjects(kCamera + "," + R"({"name": "AudioManager", "components": [{"type": "AudioManager",
        "soundNames": ["Theme", "Tin"], "soundClips": ["Theme", "Tin"],
        "soundVolumes": [0.75, 0.6], "soundPitches": [1, 1.3],
        "soundVolumeVariances": [0.1, 0], "soundPitchVariances": [0.1, 0]}]})"));
    w.world.frame();
    auto& tin = w.sound("Tin")->source;
    // Repeated because one random draw could land on the exact value by chance; twenty in a row
    // would not.
    for (int i = 0; i < 20; ++i) {
        w.library()->Play("Tin");
        ASSERT_EQ(tin->volume, 0.6f);
        ASSERT_EQ(tin->pitch, 1.3f);
    }
    if (onDevice()) {
        auto v = w.audio.voiceState(*tin);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->gain, 0.6f);
        EXPECT_EQ(v->pitch, 1.3f);
    }
}

TEST_P(SoundLibrary, TheSpreadIsCentredOnTheSettingsWithTheGivenTotalWidth) {
    ASSERT_TRUE(w.loadObjects(kCamera + "," + libraryObject()));
    w.world.frame();
    auto& tin = w.sound("Tin")->source;
    // The extremes start inverted, so the first draw replaces all four.
    float vLow = 1e9f, vHigh = -1e9f, pLow = 1e9f, pHigh = -1e9f;
    int sameFraction = 0;
    for (int i = 0; i < 400; ++i) {
        w.library()->Play("Tin");
        vLow = std::min(vLow, tin->volume);
        vHigh = std::max(vHigh, tin->volume);
        pLow = std::min(pLow, tin->pitch);
        pHigh = std::max(pHigh, tin->pitch);
        // Dividing by the base volume recovers the volume's factor. A single draw shared by both
        // would make it match the pitch nearly every time; a few matches by chance are allowed.
        if (tin->volume / 0.75f == tin->pitch) ++sameFraction;
    }
    // The defaults: 0.75 x [0.95, 1.05] volume, [0.95, 1.05] pitch.
    EXPECT_GE(vLow, 0.75f * 0.95f - 1e-6f);
    EXPECT_LE(vHigh, 0.75f * 1.05f + 1e-6f);
    EXPECT_GE(pLow, 0.95f - 1e-6f);
    EXPECT_LE(pHigh, 1.05f + 1e-6f);
    // The full volume range is 0.7125 to 0.7875, a width of 0.075, and the draws must span more
    // than 0.0675 of it. A spread of half the intended width would pass the bounds above but fail
    // here.
    EXPECT_GT(vHigh - vLow, 0.75f * 0.09f) << "the draws cover the width";
    EXPECT_GT(pHigh - pLow, 0.09f);
    EXPECT_LT(sameFraction, 5) << "volume and pitch are drawn independently";
}

TEST_P(SoundLibrary, ASoundStartsOverWhileDifferentSoundsOverlap) {
    ASSERT_TRUE(w.loadObjects(kCamera + "," + libraryObject()));
    w.world.frame();
    auto& tin = w.sound("Tin")->source;
    auto& tin2 = w.sound("Tin2")->source;
    w.library()->Play("Tin");
    // Has to be shorter than the clip, or the source would have stopped by itself before the
    // second Play.
    w.play(0.2);
    ASSERT_TRUE(tin->isPlaying());
    EXPECT_GT(tin->time(), 0.1);
    w.library()->Play("Tin");
    // Not compared with zero, since on a device the clock runs on between the two calls.
    EXPECT_LT(tin->time(), 0.05) << "the same source, from the start";
    w.library()->Play("Tin2");
    EXPECT_TRUE(tin->isPlaying());
    EXPECT_TRUE(tin2->isPlaying());
    EXPECT_NE(tin.get(), tin2.get());
    // One source per entry, on the library's own object, into the library's group.
    auto sources = w.library()->object().getComponents<engine::AudioSource>();
    // Three Play calls have been made by now, so a source created per call would show up in this
    // count.
    EXPECT_EQ(sources.size(), w.library()->sounds.size());
    for (auto* s : sources) EXPECT_EQ(s->outputGroup, "Master");
}

TEST_P(SoundLibrary, MuteHoldsAllAudioAndSwitchesTheListenerOff) {
    ASSERT_TRUE(w.loadObjects(kCamera + "," + libraryObject()));
    w.world.frame();
    const engine::TypeInfo* type = engine::TypeRegistry::global().find("AudioManager");
    ASSERT_NE(type, nullptr);
    auto* listener = w.world.engine().find("Main Camera")->getComponent<engine::AudioListener>();
    auto& theme = w.sound("Theme")->source;

    // Called by its registered name rather than directly, so the registration is tested along with
    // the behaviour.
    type->operations.at("mute")(*w.library());
    EXPECT_TRUE(engine::AudioListener::paused());
    EXPECT_FALSE(listener->enabled());
    EXPECT_TRUE(theme->isPlaying()) << "held, not stopped";
    EXPECT_TRUE(w.library()->object().isKeptAcrossLoads());
    if (onDevice()) {
        EXPECT_TRUE(w.audio.voiceState(*theme)->paused);
        EXPECT_EQ(w.audio.listenerGain(), 0.f);
    }

    type->operations.at("unmute")(*w.library());
    EXPECT_FALSE(engine::AudioListener::paused());
    EXPECT_TRUE(listener->enabled());
    if (onDevice()) {
        EXPECT_FALSE(w.audio.voiceState(*theme)->paused);
        EXPECT_EQ(w.audio.listenerGain(), 1.f);
    }
}

TEST_P(SoundLibrary, MuteWithoutAListenerObjectStillPauses) {
    // Neither a camera nor an "audiolistner" field here, so mute has no listener to switch off and
    // only the global pause can be observed.
    ASSERT_TRUE(w.loadObjects(R"({"name": "AudioManager", "components": [{"type": "AudioManager",
        "soundNames": ["Theme"], "soundClips": ["Theme"]}]})"));
    w.world.frame();
    w.library()->mute();
    EXPECT_TRUE(engine::AudioListener::paused());
    w.library()->unmute();
    EXPECT_FALSE(engine::AudioListener::paused());
}

TEST_P(SoundLibrary, AKeptLibraryDestroyedOtherwiseIsReplacedByTheNextOne) {
    w.writeScene("again", kCamera + "," + libraryObject());
    ASSERT_TRUE(w.world.loadScene("again"));
    w.world.frame();
    AudioManager* first = w.library();
    w.world.engine().destroy(first->object());
    // The destruction is given a frame to take effect before the instance is expected to be empty.
    w.world.frame();
    EXPECT_FALSE(AudioManager::instance.value());
    ASSERT_TRUE(w.world.loadScene("again"));
    w.world.frame();
    AudioManager* second = w.library();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(AudioManager::instance.value().get(), second);
    // The replacement must take on the whole role, including surviving later loads, and not merely
    // fill the instance.
    EXPECT_TRUE(second->object().isKeptAcrossLoads());
    EXPECT_TRUE(w.sound("Theme")->source->isPlaying());
}

TEST_P(SoundLibrary, AnEntryWithAMissingClipPlaysNothing) {
    // Clips are looked up once per name in a process, so each run (each device, each
    // --gtest_repeat) names its own.
    static int run = 0;
    // Gives "NoSuchHorn1" on the first run and "NoSuchHorn2" on the next. With a repeated name the
    // lookup, and its error line, would not happen again.
    const std::string clip = "NoSuchHorn" + std::to_string(++run);
    engine::LogCapture log;
    ASSERT_TRUE(w.loadObjects(R"({"name": "AudioManager", "components": [{"type": "AudioManager",
        "soundNames": ["Theme", "Horn"], "soundClips": ["Theme", ")" + clip + R"("]}]})"));
    w.world.frame();
    EXPECT_TRUE(log.containsAt(engine::LogLevel::Error,
                               "audio clip \"" + clip + "\" not found: no sounds/" + clip + ".ogg or .wav in the asset folders"));
    w.library()->Play("Horn");
    EXPECT_FALSE(w.sound("Horn")->source->isPlaying());
    EXPECT_TRUE(w.sound("Theme")->source->isPlaying());
}

}  // namespace

namespace {

TEST_P(SoundLibrary, TheSoundTestSceneHoldsTheFiveSounds) {
    engine::LogCapture log;
    // This scene is not written by the test, so it has to come from the asset folders searched
    // after the private one.
    ASSERT_TRUE(w.world.loadScene("sound_test"));
    w.world.frame();
    ASSERT_NE(w.library(), nullptr);
    std::vector<std::string> names;
    for (auto& s : w.library()->sounds) {
        names.push_back(s.name);
        EXPECT_TRUE(s.clip) << s.name;
    }
    // Compares the order as well as the names.
    EXPECT_EQ(names, (std::vector<std::string>{"Theme", "Button", "Tin", "Tin2", "Boom"}));
    auto& theme = w.sound("Theme")->source;
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_TRUE(theme->loop);
    EXPECT_EQ(theme->volume, 0.5f) << "the music has no spread";
    EXPECT_NE(w.world.engine().findObjectOfType<Skyrig::MuteManager>(), nullptr);
    // Warnings are tolerated, but an error or even a plain log line fails the test.
    for (auto& line : log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Warning) << line.text;
}

}  // namespace
