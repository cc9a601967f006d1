#pragma once
// Samples the path of the aircraft it sits on, every FlightTrack::kStep seconds of game time
// from its first frame, for the ghost a kept best run will fly. It sits beside the game's
// record (the recorder of games puts both there as the game's scene is built) and reads
// nothing but its own object's placement, so it changes nothing of the game.
#include "platform/core/behaviour.h"
#include "runs/flight_track.h"

namespace engine {
class Engine;
}

namespace Skyrig {

class TrackSampler : public engine::Behaviour {
public:
    // Puts a sampler beside the scene's game record unless one is there; the scene's sampler
    // (null in a scene with no game).
    static TrackSampler* watch(engine::Engine& engine);
    static TrackSampler* of(const engine::Engine& engine);

    const FlightTrack& track() const { return track_; }

protected:
    void onFrame() override;

private:
    FlightTrack track_;
    double startedAt_ = -1;
    double nextAt_ = 0;
};

}  // namespace Skyrig
