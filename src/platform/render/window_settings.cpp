/*
 * Builds a WindowSettings from its defaults by applying "window.KEY=VALUE" entries in order. Each
 * parser writes its output only on success, so a refused value leaves the field as it was, and the
 * entry is logged.
 */
#include "platform/render/window_settings.h"

#include <charconv>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/number_text.h"

namespace engine {

namespace {
constexpr std::string_view kPrefix = "window.";
constexpr int kMaxSide = 16384;
constexpr float kMaxPixelRatio = 8.f;
constexpr float kLowestWorldScale = 0.125f;  // ResolutionScaler::kLowestScale

// The number must fill the whole text: "1280px" stops at the p and is refused, as is an empty
// text.
bool parseInt(std::string_view text, int lo, int hi, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseFloat(std::string_view text, float lo, float hi, float& out) {
    float v = 0;
    auto [end, ec] = readDecimal(text.data(), text.data() + text.size(), v);
    // Written as a negated range check so that NaN, which fails both comparisons, is refused too.
    if (ec != std::errc() || end != text.data() + text.size() || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

bool parseBool(std::string_view text, bool& out) {
    if (text == "true" || text == "1" || text == "on") out = true;
    else if (text == "false" || text == "0" || text == "off") out = false;
    else return false;
    return true;
}
}  // namespace

WindowSettings WindowSettings::fromOverrides(const std::vector<std::string>& settings) {
    WindowSettings w;
    // A key given twice takes the later valid value; a bad later one keeps the earlier.
    for (const std::string& entry : settings) {
        std::string_view e(entry);
        if (e.substr(0, kPrefix.size()) != kPrefix) continue;
        const auto eq = e.find('=');
        if (eq == std::string_view::npos) continue;
        // For "window.maxFps=120" the prefix is 7 long and eq is 13, so the key is the 6
        // characters "maxFps" and the value "120".
        const std::string_view key = e.substr(kPrefix.size(), eq - kPrefix.size()), value = e.substr(eq + 1);
        bool ok = false;
        if (key == "width") ok = parseInt(value, 1, kMaxSide, w.width);
        else if (key == "height") ok = parseInt(value, 1, kMaxSide, w.height);
        else if (key == "vsync") ok = parseBool(value, w.vsync);
        else if (key == "maxFps") ok = parseInt(value, 0, 1000, w.maxFps);
        else if (key == "fullscreen") ok = parseBool(value, w.fullscreen);
        else if (key == "maxPixelRatio") ok = parseFloat(value, 0.f, kMaxPixelRatio, w.maxPixelRatio);
        else if (key == "worldScale") ok = parseFloat(value, kLowestWorldScale, 1.f, w.worldScale);
        else if (key == "dynamicResolution") {
            // Parsed into a local because the field is optional: it must stay unset, not false,
            // when the value is bad.
            bool on = false;
            ok = parseBool(value, on);
            if (ok) w.dynamicResolution = on;
        }
        if (!ok) logWarning(concat("window setting ignored: ", entry));
    }
    return w;
}

}  // namespace engine
