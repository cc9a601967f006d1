/*
 * Records where its object is as the game runs, building a FlightTrack on a clock that starts at
 * the sampler's first frame.
 */
#include "runs/track_sampler.h"

#include "game/game_record.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace Skyrig {

TrackSampler* TrackSampler::watch(engine::Engine& engine) {
    GameRecord* record = GameRecord::watch(engine);
    if (!record) return nullptr;
    // Repeated calls return the existing sampler, so its recorded track is kept.
    if (auto* s = record->object().getComponent<TrackSampler>()) return s;
    return &record->object().addComponent<TrackSampler>();
}

TrackSampler* TrackSampler::of(const engine::Engine& engine) { return engine.findObjectOfType<TrackSampler>(); }

void TrackSampler::onFrame() {
    const double now = engine::Time::time();
    if (startedAt_ < 0) startedAt_ = now;
    const double t = now - startedAt_;
    // The first frame has t = 0 and is sampled. With nextAt_ at 0.25, a late frame at 0.6 stores
    // one sample at 0.6 and moves nextAt_ to 0.75.
    if (t < nextAt_) return;
    track_.add(t, object().position(), object().rotation());
    // The next sample on the grid after this one, however long this frame was.
    while (nextAt_ <= t) nextAt_ += FlightTrack::kStep;
}

}  // namespace Skyrig
