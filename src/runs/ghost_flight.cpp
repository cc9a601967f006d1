/*
 * Replays a kept run's path by moving this object each frame. The start looks up the best run for
 * the same aircraft, course and fingerprint, decodes its track and picks the matching model; a
 * failure on the way ends in hide(). The frame step relies on track_ being set, so hide() also
 * stops the replay.
 */
#include "runs/ghost_flight.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene_io/type_registry.h"
#include "progress/progress_keys.h"
#include "runs/best_runs.h"
#include "runs/course.h"

namespace Skyrig {

void GhostFlight::registerType(engine::TypeRegistry& r) {
    r.type<GhostFlight>("GhostFlight").field("models", &GhostFlight::models);
}

void GhostFlight::onStart() {
    const int aircraft = Course::currentAircraft();
    // Aircraft numbers start at 1, so with six models 1 to 6 pass, and aircraft 1 uses models[0].
    if (read(Ghost) == 0 || aircraft < 1 || aircraft > static_cast<int>(models.size())) return hide();
    const engine::RunCourse& course = Course::current();
    const auto run = BestRuns::best(aircraft, course.name, course.seed, Course::fingerprint());
    const engine::RunSection* section = run ? run->header.section(FlightTrack::kSection) : nullptr;
    if (section) track_ = FlightTrack::decode(section->bytes);
    if (!track_ || track_->empty()) {
        if (section) engine::logWarning("the kept best run's path is damaged: no ghost flies");
        return hide();
    }
    for (std::size_t i = 0; i < models.size(); ++i)
        if (models[i]) models[i]->setActive(static_cast<int>(i) + 1 == aircraft);
    engine::log(engine::concat("a ghost flies the best run (", run->header.result, ")"));
}

void GhostFlight::onFrame() {
    if (!track_) return;
    const double now = engine::Time::time();
    // A negative value means not started; the clock begins at the ghost's first frame, not at
    // onStart.
    if (startedAt_ < 0) startedAt_ = now;
    const double t = now - startedAt_;
    // At exactly the duration the last sample is still placed.
    if (t > track_->duration()) return hide();
    const FlightTrack::Sample s = track_->at(t, hint_);
    object().setPosition(s.position);
    object().setRotation(s.rotation);
}

void GhostFlight::hide() {
    track_.reset();
    object().setActive(false);
}

}  // namespace Skyrig
