// Sources on OpenAL Soft's null device: what the game sets on a source is what the device
// plays, and the listener pause and master volume reach every voice.
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <string>

#include "audio_fixture.h"
#include "platform/core/log.h"

namespace {

using audio_test::AudioWorld;
using audio_test::toneClip;
using audio_test::waitRealTime;

// Each test gets its own AudioWorld, whose constructor clears the listener pause and sets the
// master volume back to 1. Those two are static settings, so a test may leave them changed without
// upsetting the next. Tests set fields on a source and then ask the audio system, through
// voiceState(), what the device was really given.
class AudioSourceOnDevice : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a run with no device fails once
    // with this reason and not at every voice check.
    void SetUp() override { ASSERT_TRUE(a.audio.hasDevice()) << "the test main asks for OpenAL's null device"; }
    AudioWorld a;
};

TEST_F(AudioSourceOnDevice, PlaysWithItsFieldsAndPassesChangesOnAtTheEndOfTheFrame) {
    auto& s = a.source(toneClip(2.0));
    s.volume = 0.4f;
    s.pitch = 1.25f;
    s.loop = true;
    EXPECT_FALSE(a.audio.voiceState(s)) << "no voice before the first play";
    s.play();
    auto v = a.audio.voiceState(s);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->playing);
    EXPECT_FLOAT_EQ(v->gain, 0.4f);
    EXPECT_FLOAT_EQ(v->pitch, 1.25f);
    EXPECT_TRUE(v->looping);
    EXPECT_TRUE(s.isPlaying());

    s.volume = 3.f;  // out of range: clamped
    s.loop = false;
    // Fields changed after play() reach the voice only through this frame, so the checks have to
    // come after it: volume 3 arrives as gain 1.
    a.world.frame();
    v = a.audio.voiceState(s);
    EXPECT_FLOAT_EQ(v->gain, 1.f);
    EXPECT_FALSE(v->looping);

    s.mute = true;
    a.world.frame();
    EXPECT_FLOAT_EQ(a.audio.voiceState(s)->gain, 0.f);
    EXPECT_TRUE(s.isPlaying()) << "a muted source runs on";
}

TEST_F(AudioSourceOnDevice, PlayRestartsAPlayingSourceAndStopEndsIt) {
    auto& s = a.source(toneClip(3.0));
    s.play();
    // Getting past 0.15 s first gives the check after the restart its meaning: had play() merely
    // gone on, time() would still be above 0.1. The 3 s clip outlasts the 2 s wait, so it cannot
    // run out meanwhile.
    ASSERT_TRUE(waitRealTime([&] { return s.time() > 0.15; }, 2.0)) << "the null device plays in real time";
    s.play();
    EXPECT_LT(s.time(), 0.1) << "started over";
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    // A stopped source still has a voice to ask about; it just no longer plays.
    EXPECT_FALSE(a.audio.voiceState(s)->playing);
}

TEST_F(AudioSourceOnDevice, AClipEndsUnlessItLoops) {
    auto& once = a.source(toneClip(0.05), "once");
    auto& looped = a.source(toneClip(0.05), "looped");
    looped.loop = true;
    once.play();
    looped.play();
    // No frame runs during the wait, so isPlaying() must notice the end of the clip without one.
    // The 3 s are only an upper bound, since the wait returns as soon as the 0.05 s clip is over.
    EXPECT_TRUE(waitRealTime([&] { return !once.isPlaying(); }, 3.0));
    EXPECT_TRUE(looped.isPlaying());
}

TEST_F(AudioSourceOnDevice, ListenerPauseHoldsEveryVoiceAndLetsThemGoOn) {
    auto& early = a.source(toneClip(2.0), "early");
    early.play();
    // The pause reaches voices at once, unlike a source's own fields: no frame runs before the
    // checks.
    engine::AudioListener::setPause(true);
    EXPECT_TRUE(a.audio.voiceState(early)->paused);
    EXPECT_TRUE(early.isPlaying()) << "held, not stopped";

    auto& late = a.source(toneClip(2.0), "late");
    late.play();
    EXPECT_TRUE(a.audio.voiceState(late)->paused) << "a sound started during the pause waits for its end";
    // A voice that ran on would move by about 0.1 s during the sleep, so an unchanged time shows
    // it is truly held.
    const double heldAt = early.time();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_DOUBLE_EQ(early.time(), heldAt);

    engine::AudioListener::setPause(false);
    for (auto* s : {&early, &late}) {
        auto v = a.audio.voiceState(*s);
        EXPECT_TRUE(v->playing && !v->paused);
    }
}

TEST_F(AudioSourceOnDevice, MasterVolumeAndTheListenerSetWhatIsHeard) {
    struct Case {
        float set;
        bool listenerOn;
        float heard;
    };
    // Volumes outside 0 to 1 are clamped: 2 is heard as 1 and -1 as 0. The last case switches the
    // listener back on at full volume, so the silence checked after the loop can come only from
    // the inactive object.
    for (const Case& c : {Case{0.25f, true, 0.25f}, Case{2.f, true, 1.f}, Case{-1.f, true, 0.f},
                          Case{1.f, false, 0.f}, Case{1.f, true, 1.f}}) {
        SCOPED_TRACE(testing::Message() << "volume " << c.set << ", listener " << c.listenerOn);
        engine::AudioListener::setVolume(c.set);
        a.listenerObject->getComponent<engine::AudioListener>()->setEnabled(c.listenerOn);
        EXPECT_FLOAT_EQ(a.audio.listenerGain(), c.heard);
    }
    a.listenerObject->setActive(false);
    EXPECT_FLOAT_EQ(a.audio.listenerGain(), 0.f) << "a listener on an inactive object hears nothing";
}

TEST_F(AudioSourceOnDevice, SceneSourcesLoadTheirClipByNameAndPlayOnAwake) {
    // Capturing starts before the scene loads, so a clip that could not be found would show up in
    // the empty-log check at the end.
    engine::LogCapture log;
    // "Awake" leaves playOnAwake out and is expected to play, which pins the default to on.
    auto roots = a.world.loadText(R"({"objects": [
        {"name": "Awake", "components": [{"type": "AudioSource", "clip": "Button", "volume": 0.5}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "Tin", "playOnAwake": false, "loop": true}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    auto* awake = roots[0]->getComponent<engine::AudioSource>();
    auto* quiet = roots[1]->getComponent<engine::AudioSource>();
    ASSERT_TRUE(awake->clip());
    EXPECT_EQ(awake->clip()->name(), "Button");
    EXPECT_TRUE(awake->isPlaying());
    EXPECT_FLOAT_EQ(a.audio.voiceState(*awake)->gain, 0.5f);
    EXPECT_FALSE(quiet->isPlaying());
    quiet->play();
    EXPECT_TRUE(quiet->isPlaying());

    roots[1]->setActive(false);
    EXPECT_FALSE(quiet->isPlaying()) << "switching a source's object off stops it";
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioSourceOnDevice, DestroyingASourceReleasesItsVoice) {
    auto& s = a.source(toneClip(1.0));
    s.play();
    // The source is destroyed in the middle of its 1 s clip, while its voice is in use. `s` must
    // not be touched from here on.
    a.world.engine().destroy(s.object());
    a.world.frame();
    // A fresh source gets a voice again and plays; nothing dangles (the sanitizer build
    // would catch a released voice still in the system's list).
    auto& next = a.source(toneClip(1.0), "next");
    next.play();
    a.world.frame();
    EXPECT_TRUE(a.audio.voiceState(next)->playing);
}

TEST(AudioClipByName, FindsSoundsInTheAssetFoldersAndNamesAMissingOneOnce) {
    testing_support::TestWorld world;
    auto tin = engine::AudioClip::load("Tin");
    ASSERT_TRUE(tin);
    EXPECT_EQ(engine::AudioClip::load("Tin"), tin) << "loaded once, then shared";

    // Clips (and missing ones) are remembered for the whole process, so each run of this test
    // names a sound no earlier run has asked for.
    static int run = 0;
    // Counting up before use gives NoSuchSound1, then NoSuchSound2 when the test is repeated in
    // one process; a reused name would log nothing and fail the line count.
    const std::string missing = "NoSuchSound" + std::to_string(++run);
    engine::LogCapture log;
    EXPECT_EQ(engine::AudioClip::load(missing), nullptr);
    EXPECT_EQ(engine::AudioClip::load(missing), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text,
              "audio clip \"" + missing + "\" not found: no sounds/" + missing + ".ogg or .wav in the asset folders");
}

}  // namespace
