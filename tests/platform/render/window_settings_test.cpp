// The window's settings from "--set window.KEY=VALUE": each key read, other settings left to
// their owners, bad values told in a warning line and the default kept.
#include "platform/render/window_settings.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace {
using engine::WindowSettings;

// Each row goes through fromOverrides on its own, and all the fields in the row are compared, so a
// row that sets one key also proves that it leaves the others at their defaults. The table only
// counts warnings; the wording and level of one are checked after the loop.
TEST(WindowSettings, ReadsTheWindowKeysAndKeepsDefaultsForBadValues) {
    struct Case {
        const char* what;
        std::vector<std::string> settings;
        int width, height;
        bool vsync;
        int maxFps;
        bool fullscreen;
        float maxPixelRatio;
        std::optional<bool> dynamicResolution;  // unset: the platform's default
        float worldScale;
        int warnings;
    };
    const Case cases[] = {
        {"nothing set: the defaults", {}, 1280, 720, true, 0, false, 2.f, std::nullopt, 1.f, 0},
        {"every key",
         {"window.width=800", "window.height=600", "window.vsync=false", "window.maxFps=30", "window.fullscreen=true",
          "window.maxPixelRatio=1.5", "window.dynamicResolution=false", "window.worldScale=0.5"},
         800, 600, false, 30, true, 1.5f, false, 0.5f, 0},
        {"flags as 0/1 and on/off", {"window.vsync=0", "window.fullscreen=on", "window.dynamicResolution=off"}, 1280, 720,
         false, 0, true, 2.f, false, 1.f, 0},
        {"a pixel ratio of 0: the screen's own", {"window.maxPixelRatio=0"}, 1280, 720, true, 0, false, 0.f, std::nullopt, 1.f, 0},
        {"other settings are not the window's", {"ads.unit=abc", "promo.feed=http://x", "windowless=1"}, 1280, 720, true, 0,
         false, 2.f, std::nullopt, 1.f, 0},
        {"bad values keep the default, one warning each",
         {"window.width=-5", "window.height=wide", "window.vsync=maybe", "window.maxFps=1e9", "window.size=3",
          "window.maxPixelRatio=-1", "window.maxPixelRatio=9", "window.maxPixelRatio=2x", "window.dynamicResolution=2",
          "window.worldScale=0", "window.worldScale=1.5"},
         1280, 720, true, 0, false, 2.f, std::nullopt, 1.f, 11},
        {"the last of two wins", {"window.width=900", "window.width=1000", "window.dynamicResolution=false",
                                  "window.dynamicResolution=true"},
         1000, 720, true, 0, false, 2.f, true, 1.f, 0},
    };
    for (const Case& c : cases) {
        // Made anew for each row and before the settings are read: it must be in place to catch
        // the warnings, and one shared by the rows would add up their counts.
        engine::LogCapture logs;
        const WindowSettings w = WindowSettings::fromOverrides(c.settings);
        EXPECT_EQ(w.width, c.width) << c.what;
        EXPECT_EQ(w.height, c.height) << c.what;
        EXPECT_EQ(w.vsync, c.vsync) << c.what;
        EXPECT_EQ(w.maxFps, c.maxFps) << c.what;
        EXPECT_EQ(w.fullscreen, c.fullscreen) << c.what;
        // Plain equality is enough for these floats: 0, 0.5, 1, 1.5 and 2 are exact in binary, so
        // there is no rounding to allow for.
        EXPECT_EQ(w.maxPixelRatio, c.maxPixelRatio) << c.what;
        EXPECT_EQ(w.dynamicResolution, c.dynamicResolution) << c.what;
        EXPECT_EQ(w.worldScale, c.worldScale) << c.what;
        // Counts captured lines of any level. In the bad row 11 settings give 11 lines:
        // maxPixelRatio is refused three times, and window.size counts as well, being an unknown
        // key under "window.". By contrast windowless=1 lacks the dot and gives none.
        EXPECT_EQ(static_cast<int>(logs.lines().size()), c.warnings) << c.what;
    }
    engine::LogCapture logs;
    WindowSettings::fromOverrides({"window.height=wide"});
    EXPECT_TRUE(logs.containsAt(engine::LogLevel::Warning, "window setting ignored: window.height=wide"));
}

}  // namespace
