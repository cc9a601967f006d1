#pragma once
// The window's drawable as the renderer fills it. Natively it is the system's (SDL's drawable).
// In the browser the canvas's pixels are the page's to choose: its CSS size times the screen's
// pixel ratio, at most `maxPixelRatio` (0: the screen's own). A phone's ratio of 3 is more
// pixels than it fills at the display's rate, and more than the eye tells apart at arm's length.
namespace engine {

struct DrawableSize {
    int width = 1;
    int height = 1;
};

// The canvas's pixels for a CSS size at the screen's pixel ratio, capped; at least 1 x 1.
DrawableSize cappedCanvas(double cssWidth, double cssHeight, double devicePixelRatio, double maxPixelRatio);

// What the window draws into, given SDL's drawable: in the browser the canvas sized by
// cappedCanvas first; natively SDL's as it is.
DrawableSize fitDrawable(DrawableSize sdlDrawable, double maxPixelRatio);

}  // namespace engine
