#pragma once
// How the window opens: size, vsync, a frame-rate cap, fullscreen. Read from the command line's
// "--set window.KEY=VALUE" entries:
//   window.width, window.height  size in points (default 1280 x 720)
//   window.vsync                 true/false (default true); without vsync from the driver, and
//                                with no cap set, frames are capped at kFallbackFps
//   window.maxFps                frame-rate cap, 0 for none (default 0)
//   window.fullscreen            true/false (default false)
//   window.maxPixelRatio         in the browser, the most canvas pixels a CSS pixel has (default
//                                2; 0 for the screen's own ratio); natively the system's drawable
//   window.dynamicResolution     true/false: the 3D picture drawn at fewer pixels while frames
//                                come slower than 60 a second (ResolutionScaler); unset, the
//                                platform's default (on in the browser); never in a --screenshot run
//   window.worldScale            the 3D picture's share of the window's pixels on each side when
//                                it does not follow the frames (default 1; from 0.125)
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WindowSettings {
    static constexpr int kFallbackFps = 60;

    int width = 1280;
    int height = 720;
    bool vsync = true;
    int maxFps = 0;
    bool fullscreen = false;
    float maxPixelRatio = 2.f;
    std::optional<bool> dynamicResolution;
    float worldScale = 1.f;
    std::string title = "Skyrig";

    // Entries that are not window.* are skipped; a window.* entry with an unknown key or a bad
    // value is a warning line and leaves the default.
    static WindowSettings fromOverrides(const std::vector<std::string>& settings);
};

}  // namespace engine
