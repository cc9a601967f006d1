#pragma once
// A person's hand on a mouse. Asked to turn the aim by an angle, it moves the mouse towards the
// movement that would do it, no faster than a hand moves and a person can follow the view
// turning, and it is never quite steady: its speed is off by a share of itself (the larger the
// movement, the larger the error) and a resting hand still drifts a little. Both are in the
// hand's own measure, millimetres, so a game that turns the aim further for each count of the
// mouse turns the same hand's unsteadiness into a larger wobble of the aim.
//
// It moves in the mouse's counts: whole counts, the way a mouse reports them.
#include "platform/core/math.h"
#include "platform/core/random.h"

namespace Skyrig {

class MouseHand {
public:
    float countsPerMm = 800.f / 25.4f;  // an ordinary mouse: 800 counts an inch
    float fastestMmPerSecond = 300.f;   // a hand steering, not flicking
    float fastestDegreesPerSecond = 150.f;  // the fastest turn of the view a person still follows
    float closeSeconds = 0.15f;         // a wanted movement is made over about this long
    float speedNoise = 0.15f;           // the speed's error, as a share of it (one sd)
    float driftMmPerSecond = 1.5f;      // a resting hand's drift (one sd)
    float wobbleSeconds = 0.2f;         // how long one error of the hand lasts

    // The counts to report this frame for a wanted turn of `turn` degrees (x to the right, y
    // up), given what the person believes one count turns (degrees, per axis; signed, so an
    // inverted axis reads negative), over a frame of `dt` seconds.
    engine::Vec2 move(engine::Vec2 turn, engine::Vec2 degreesPerCount, float dt, engine::RandomEngine& gen);

private:
    engine::Vec2 speedError_{0};  // share of the speed, now
    engine::Vec2 drift_{0};       // mm/s, now
    engine::Vec2 owed_{0};        // counts moved but not yet whole
};

// A draw close to the standard normal (the sum of four even draws, scaled): the same on every
// build, with no library's distribution in it.
float roughlyNormal(engine::RandomEngine& gen);

}  // namespace Skyrig
