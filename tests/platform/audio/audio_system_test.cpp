// A machine without sound: one warning, then the game plays on with every source keeping
// its state on game time, and the device is never touched.
#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "audio_fixture.h"
#include "platform/core/log.h"

namespace {

using audio_test::AudioWorld;
using audio_test::kNoDevice;
using audio_test::toneClip;

TEST(AudioSystemWithoutDevice, WarnsOnceAndPlaysOnSilently) {
    // The capture has to exist before the AudioWorld, because the warning is logged while the
    // audio system is being constructed.
    engine::LogCapture log;
    AudioWorld a(kNoDevice);
    EXPECT_FALSE(a.audio.hasDevice());
    EXPECT_EQ(a.audio.deviceName(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text, "audio: no output device (" + kNoDevice + "), playing without sound");

    auto& s = a.source(toneClip(1.0));
    s.volume = 0.5f;
    s.play();
    // Twenty frames of 1/60 s in all make about 0.33 s, well inside the 1 s clip, so the source
    // must still be playing at the end, even counted from the first play().
    a.world.frames(10);
    s.play();
    engine::AudioListener::setVolume(0.3f);
    engine::AudioListener::setPause(true);
    engine::AudioListener::setPause(false);
    a.world.frames(10);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FALSE(a.audio.voiceState(s)) << "no voice without a device";
    // The master volume was set to 0.3 above, yet without a device the gain heard stays 0.
    EXPECT_FLOAT_EQ(a.audio.listenerGain(), 0.f);
    EXPECT_EQ(log.lines().size(), 1u) << "nothing more after the one warning";
}

// The game-time clock of a silent source: a 1 s clip, frames of 1/60 s.
TEST(AudioSystemWithoutDevice, SourcesFollowTheirClipsInGameTime) {
    // Every case builds a world without a device, and this capture takes the warning each of them
    // logs.
    engine::LogCapture quiet;
    struct Case {
        const char* label;
        float pitch;
        bool loop;
        double pauseFrom, pauseTo;  // game time held by the listener pause, if pauseTo > 0
        double end;                 // game time at which isPlaying() turns false; < 0: never
    };
    // The end is the clip length divided by the pitch, plus the time held: 1 / 2 = 0.5 s and 1 /
    // 0.5 = 2 s. In the last case 0.5 s play, 1 s is held and the other 0.5 s follow, which ends
    // at 2 s.
    const Case cases[] = {
        {"as recorded", 1.f, false, 0, 0, 1.0},
        {"twice as fast ends in half the time", 2.f, false, 0, 0, 0.5},
        {"half as fast lasts twice as long", 0.5f, false, 0, 0, 2.0},
        {"a loop never ends", 1.f, true, 0, 0, -1},
        {"the listener pause holds the clock", 1.f, false, 0.5, 1.5, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AudioWorld a(kNoDevice);
        auto& s = a.source(toneClip(1.0));
        s.pitch = c.pitch;
        s.loop = c.loop;
        s.play();
        double stoppedAt = -1;
        // Three seconds lie well past the latest expected end of 2 s, so a source that never stops
        // is told apart from a slow one.
        while (a.world.engine().time().time < 3.0) {
            a.world.frame();
            const double t = a.world.engine().time().time;
            // The pause is set after the frame and so acts from the next one. Start and end shift
            // alike, which keeps the held time at about 1 s.
            if (c.pauseTo > 0) engine::AudioListener::setPause(t >= c.pauseFrom && t < c.pauseTo);
            // Only the first frame found stopped is recorded; -1 means the source has not stopped
            // yet.
            if (!s.isPlaying() && stoppedAt < 0) stoppedAt = t;
        }
        if (c.end < 0) {
            EXPECT_LT(stoppedAt, 0) << "stopped at " << stoppedAt;
        } else {
            // Time is read once a frame, so the end is only known to within whole frames. The
            // tolerance is two and a half of them, about 0.042 s.
            EXPECT_NEAR(stoppedAt, c.end, 2.5 / 60);
        }
    }
}

TEST(AudioSystemWithoutDevice, ASourceWithNoSystemAtAllStillEnds) {
    testing_support::TestWorld world;
    auto& s = world.engine().createObject("speaker").addComponent<engine::AudioSource>();
    s.setClip(toneClip(0.5));
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // Sixty frames are 1 s of game time, twice the length of the clip.
    world.frames(60);
    EXPECT_FALSE(s.isPlaying());
}

// The default device on a machine with no working driver, as a player's machine may be: in
// a fresh process, because OpenAL reads its drivers once.
TEST(AudioSystemWithoutDevice, AMachineWithNoDriverGetsOneWarning) {
    // The threadsafe style starts the test program anew for the child instead of only forking, so
    // the child does not inherit an OpenAL that has already read its drivers. The child runs this
    // test from the top, which is why the variable is set before EXPECT_EXIT.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* was = std::getenv("ALSOFT_DRIVERS");
    // The value is copied because setenv may invalidate the pointer getenv returned.
    const std::optional<std::string> previous = was ? std::optional<std::string>(was) : std::nullopt;
    setenv("ALSOFT_DRIVERS", "skyrig-no-such-driver", 1);
    // Failed expectations in the child would not reach the parent, so its checks are folded into
    // the exit code. The pattern is matched against the child's stderr, where the warning must
    // appear although it is captured. Thirty frames are half the clip, so the source must still be
    // playing.
    EXPECT_EXIT(
        {
            engine::LogCapture log(true);
            AudioWorld a;
            auto& s = a.source(toneClip(1.0));
            s.play();
            a.world.frames(30);
            const bool ok = !a.audio.hasDevice() && s.isPlaying() && log.lines().size() == 1 &&
                            log.lines()[0].level == engine::LogLevel::Warning;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "audio: no output device \\(default\\), playing without sound");
    // The parent changed its own environment too, and later tests must find it as it was,
    // including a variable that was not set at all.
    if (previous) setenv("ALSOFT_DRIVERS", previous->c_str(), 1);
    else unsetenv("ALSOFT_DRIVERS");
}

TEST(AudioSystemLifetime, SourcesOutlivingTheSystemGoOnSilently) {
    testing_support::TestWorld world;
    // The source belongs to the world, which outlives the inner scope, so this pointer stays valid
    // after the audio system is gone.
    engine::AudioSource* s = nullptr;
    {
        engine::AudioSystem audio;
        ASSERT_TRUE(audio.hasDevice());
        world.engine().addSubsystem(audio);
        s = &world.engine().createObject("speaker").addComponent<engine::AudioSource>();
        s->setClip(toneClip(1.0));
        s->play();
        ASSERT_TRUE(audio.voiceState(*s));
        // The system leaves the engine before its scope ends, because the engine runs more frames
        // afterwards.
        world.engine().removeSubsystem(audio);
    }
    EXPECT_TRUE(s->isPlaying());
    s->play();
    // Ninety frames are 1.5 s, enough for the 1 s clip started over just before.
    world.frames(90);
    EXPECT_FALSE(s->isPlaying()) << "on its game-time clock once the device is gone";
    // Destroying the source must also work with no system left to take its voice back.
    world.engine().destroy(s->object());
    world.frame();
}

TEST(AudioSystemLifetime, TheNewestSystemIsCurrentUntilItGoes) {
    AudioWorld a;
    {
        // Construction alone makes a system current; this one is never added to an engine.
        engine::AudioSystem second;
        ASSERT_TRUE(second.hasDevice());
        EXPECT_EQ(engine::AudioSystem::current(), &second);
    }
    EXPECT_EQ(engine::AudioSystem::current(), &a.audio);
    // The first system's context is current again for its own calls.
    engine::AudioListener::setVolume(0.5f);
    // The volume was set through a static call that names no system, so the gain shows that it
    // reached the first one again.
    EXPECT_FLOAT_EQ(a.audio.listenerGain(), 0.5f);
}

}  // namespace
