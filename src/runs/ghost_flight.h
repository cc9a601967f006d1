#pragma once
// The ghost: in a game of an aircraft and a course with a kept best run, that run's aircraft
// flies beside the player, see-through, where it was at the same game time (counted from each
// game's first frame), along the path the run keeps (FlightTrack). It has no collider and
// touches nothing of the game: the game plays the same with it as without it. Once its path
// is flown to its end (the ghost's own game was over there) it is gone. With ghosts turned off
// in the settings ("ghost" 0), or no kept run, it hides at once.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "runs/flight_track.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class GhostFlight : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    // The six aircraft's see-through models, in aircraft order; the kept run's is shown.
    std::vector<engine::Handle<engine::SceneObject>> models;

    // The path it flies (none before the game's first frame, or when it hid).
    const std::optional<FlightTrack>& track() const { return track_; }

protected:
    void onStart() override;
    void onFrame() override;

private:
    void hide();
    std::optional<FlightTrack> track_;
    double startedAt_ = -1;
    std::size_t hint_ = 0;
};

}  // namespace Skyrig
