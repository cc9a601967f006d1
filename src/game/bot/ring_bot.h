#pragma once
// A bot player for headless games and demos. It plays through the input layer like a person:
// one finger on the screen, dragged so that the aim marker moves onto the next ring ahead as
// the camera sees it, and upwards when the ground comes close.
#include <cstdint>

#include "platform/input/input_state.h"

namespace Skyrig {

class RingBot : public engine::InputSource {
public:
    // How far the finger moves per frame towards the ring, as a share of the on-screen gap.
    float dragShare = 0.35f;
    // A person's finger moves at most this many pixels in one frame.
    float maxDragPixels = 45.f;
    // Below this clearance (metres, straight down or along the flight path) it climbs.
    float minClearance = 18.f;
    float lookAhead = 80.f;

    void read(engine::RawInput& out, float unscaledDeltaTime) override;

    int framesSteered() const { return framesSteered_; }

private:
    bool touching_ = false;
    int framesSteered_ = 0;
    engine::Vec2 finger_{640, 360};
};

}  // namespace Skyrig
