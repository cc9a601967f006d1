// ALSA's own messages reach the log at debug level, not the console: a PCM device that does not
// exist is opened through ALSA, as OpenAL Soft does on a machine without sound, and what ALSA
// says about it is in the log and not on stderr. OpenAL Soft is told to keep quiet unless the
// player set its log level.
#include "platform/audio/sound_library_messages.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/log.h"

namespace {

TEST(SoundLibraryMessagesTest, AlsasComplaintsGoToTheLogAtDebugLevel) {
    const bool openalLevelWasSet = std::getenv("ALSOFT_LOGLEVEL") != nullptr;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (!alsa) GTEST_SKIP() << "no ALSA here";
    ASSERT_TRUE(engine::routeSoundLibraryMessagesToLog());
    EXPECT_TRUE(engine::routeSoundLibraryMessagesToLog()) << "a second call changes nothing";
    if (!openalLevelWasSet) {
        EXPECT_STREQ(std::getenv("ALSOFT_LOGLEVEL"), "0");
    }

    // snd_pcm_open(&pcm, name, SND_PCM_STREAM_PLAYBACK, 0), as ALSA declares it.
    using PcmOpen = int (*)(void** pcm, const char* name, int stream, int mode);
    auto pcmOpen = reinterpret_cast<PcmOpen>(dlsym(alsa, "snd_pcm_open"));
    ASSERT_NE(pcmOpen, nullptr);
    engine::LogCapture log;
    testing::internal::CaptureStderr();
    void* pcm = nullptr;
    EXPECT_LT(pcmOpen(&pcm, "skyrig_no_such_device", 0, 0), 0);
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console.find("ALSA lib"), std::string::npos) << console;
    bool said = false;
    for (const std::string& line : log.textsAt(engine::LogLevel::Debug))
        said = said || (line.rfind("ALSA lib ", 0) == 0 && line.find("skyrig_no_such_device") != std::string::npos);
    EXPECT_TRUE(said) << "ALSA's message about the device is not in the log";
    dlclose(alsa);
}

}  // namespace
