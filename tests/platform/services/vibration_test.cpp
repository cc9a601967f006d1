// Device vibration: the default writes the log line "vibrate"; an installed backend gets the
// calls instead, until it is taken away again.
#include <gtest/gtest.h>

#include "platform/core/locator.h"
#include "platform/core/log.h"
#include "platform/services/vibration.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Vibration;

TEST(VibrationTest, DefaultWritesTheLogLine) {
    LogCapture log;
    Vibration::vibrate();
    Vibration::vibrate();
    EXPECT_EQ(log.count("vibrate"), 2u);
    EXPECT_TRUE(log.containsAt(LogLevel::Log, "vibrate"));
}

TEST(VibrationTest, InstalledBackendGetsTheCallsUntilRemoved) {
    engine::RecordingVibration recording;
    LogCapture log;
    {
        const engine::Installed<engine::VibrationBackend> installed(&recording);
        Vibration::vibrate();
        EXPECT_EQ(recording.count(), 1);
        EXPECT_EQ(log.count("vibrate"), 0u);
        EXPECT_EQ(&Vibration::backend(), &recording);
    }
    Vibration::vibrate();
    EXPECT_EQ(recording.count(), 1);
    EXPECT_EQ(log.count("vibrate"), 1u);
}

}  // namespace
