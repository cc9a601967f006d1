/*
 * Keeps the screen's size, density and shown flag in namespace-level values, corrected by the
 * setters as they are stored, so the getters return them unchecked.
 */
#include "platform/core/screen.h"

#include <algorithm>

#include "platform/core/process_wide.h"

namespace engine {

namespace {
ProcessWide<int> g_width{"engine::g_width", Screen::kDefaultWidth};
ProcessWide<int> g_height{"engine::g_height", Screen::kDefaultHeight};
ProcessWide<float> g_dpi{"engine::g_dpi", Screen::kDefaultDpi};
ProcessWide<bool> g_shown{"engine::g_shown", false};
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }
// The casts come before the division: 1280 by 720 gives about 1.78, where whole-number division
// would give 1.
float Screen::aspect() { return g_height > 0 ? static_cast<float>(g_width) / static_cast<float>(g_height) : 1.f; }

void Screen::setSize(int width, int height) {
    g_width = std::max(width, 1);
    g_height = std::max(height, 1);
}

bool Screen::shown() { return g_shown; }
void Screen::setShown(bool shown) { g_shown = shown; }

// Zero, negative and NaN densities all fail the comparison and become 96.
void Screen::setDpi(float dpi) { g_dpi = dpi > 0.f ? dpi : kDefaultDpi; }

void Screen::reset() {
    g_width = kDefaultWidth;
    g_height = kDefaultHeight;
    g_dpi = kDefaultDpi;
    g_shown = false;
}

}  // namespace engine
