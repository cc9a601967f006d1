#pragma once
// The screen the game draws on: its size in pixels and its density. Headless runs use a
// fixed 1280x720 so that screen points are repeatable; the window sets the real size when it
// opens and whenever it is resized. Read and written on the frame loop only.
namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 96.f;

    static int width();
    static int height();
    // Dots per inch; the default is a desktop monitor's.
    static float dpi();
    // Width over height (1 when the height is not positive).
    static float aspect();

    // Whether frames are shown to someone: true while a window is open, false in headless
    // runs, which draw nothing. Work done only for the eye or the ear (a glow, an arrow, a
    // sound on a near miss) may skip itself where nothing is shown.
    static bool shown();
    static void setShown(bool shown);

    // Sizes below one pixel are taken as one pixel, so aspect and projections stay finite.
    static void setSize(int width, int height);
    static void setDpi(float dpi);
    // Back to the headless defaults, not shown (tests).
    static void reset();
};

}  // namespace engine
