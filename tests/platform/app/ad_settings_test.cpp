// The local ad network's settings from the deployment: absent keys keep their defaults, and a
// value that does not read as its kind keeps the default with a warning.
#include "platform/app/ad_settings.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace {

TEST(AdSettingsTest, ReadsTheAdsKeysAndKeepsDefaultsForWhatDoesNotRead) {
    struct Case {
        const char* key;
        const char* value;
        double fillDelay, fillRate;
        bool closeEarly;
        bool warns;
    };
    const Case cases[] = {
        {"ads.other", "1", 1.5, 0.9, false, false},
        {"ads.fillDelay", "0.25", 0.25, 0.9, false, false},
        {"ads.fillRate", "0", 1.5, 0.0, false, false},
        {"ads.fillRate", "1.5", 1.5, 0.9, false, true},
        {"ads.fillDelay", "soon", 1.5, 0.9, false, true},
        {"ads.fillDelay", "-1", 1.5, 0.9, false, true},
        {"ads.closeEarly", "true", 1.5, 0.9, true, false},
        {"ads.closeEarly", "yes", 1.5, 0.9, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        engine::LogCapture log;
        engine::DeploymentSettings settings;
        settings.set(c.key, c.value);
        const auto s = engine::adNetworkSettings(settings);
        EXPECT_DOUBLE_EQ(s.fillDelay, c.fillDelay);
        EXPECT_DOUBLE_EQ(s.fillRate, c.fillRate);
        EXPECT_EQ(s.closeEarly, c.closeEarly);
        const auto warnings = log.textsAt(engine::LogLevel::Warning);
        EXPECT_EQ(!warnings.empty(), c.warns) << (warnings.empty() ? "" : warnings[0]);
    }
}

}  // namespace
