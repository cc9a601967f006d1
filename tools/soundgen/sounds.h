#pragma once
// The game's six sounds, each a pure function of nothing: the same samples on every build.
#include <vector>

namespace soundgen {

struct Sound {
    std::vector<float> samples;  // mono, -1..1
    int sampleRate = 44100;
};

// The music: 16 bars at 120 beats a minute (32 s), lead melody over bass, kick and hats. It
// repeats seamlessly: whatever rings past the last sample is folded into the first ones.
Sound theme();
Sound button();  // a short click
Sound tin();     // a bright chime, for a ring
Sound tin2();    // two chimes rising, for a bonus ring
Sound boom();    // an explosion: low-passed noise falling away, over a low thump
Sound whoosh();  // rushing air swelling and falling away, for a near miss

}  // namespace soundgen
