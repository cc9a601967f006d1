#pragma once
// The look of a scene's sky, fog and light, set in the scene on one object; a scene without
// one is drawn with these defaults. Fog fades what is far from the camera into the sky's
// horizon colour, so the edge of the streamed world (some 300 units ahead) never shows.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class RenderSettings : public Component {
public:
    Color skyTopColor{0.2f, 0.42f, 0.82f, 1.f};      // straight up
    Color skyHorizonColor{0.74f, 0.85f, 0.95f, 1.f}; // at the horizon and below it; the fog's colour
    float fogStart = 120.f;                          // distance from the camera where fog begins
    float fogEnd = 300.f;                            // distance where only fog is left
    Vec3 sunDirection{-0.3f, -0.9f, 0.35f};          // the way sunlight travels; need not be unit length
    Color sunColor{1.f, 0.96f, 0.88f, 1.f};
    Color ambientColor{0.55f, 0.6f, 0.7f, 1.f};      // light on faces turned away from the sun

    // The settings of the loaded scenes (the first active one), or null.
    static const RenderSettings* active();
};

}  // namespace engine
