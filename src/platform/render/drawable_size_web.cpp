#include <emscripten/html5.h>

#include "platform/render/pixel_ratio.h"

namespace engine {

namespace {
constexpr const char* kCanvas = "#canvas";  // SDL's, as web/index.html names it
}  // namespace

// SDL sizes the canvas to its CSS size times the screen's pixel ratio whenever the page
// resizes; the window comes here after it (the same event), before anything is drawn.
DrawableSize fitDrawable(DrawableSize sdlDrawable, double maxPixelRatio) {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS || cssWidth <= 0 ||
        cssHeight <= 0)
        return sdlDrawable;
    const DrawableSize wanted = cappedCanvas(cssWidth, cssHeight, emscripten_get_device_pixel_ratio(), maxPixelRatio);
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    if (width != wanted.width || height != wanted.height)
        emscripten_set_canvas_element_size(kCanvas, wanted.width, wanted.height);
    return wanted;
}

}  // namespace engine
