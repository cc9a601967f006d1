#include "platform/render/pixel_ratio.h"

namespace engine {

// A desktop's drawable is the system's: its pixel density is the monitor's.
DrawableSize fitDrawable(DrawableSize sdlDrawable, double) { return sdlDrawable; }

}  // namespace engine
