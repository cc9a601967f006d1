/*
 * Passes a behaviour's requests for routines and delayed calls to the current Engine's scheduler,
 * with the behaviour itself as their owner. Nothing is stored here, and an Engine has to be
 * running, since Engine::current() asserts that there is one.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"

namespace engine {

Behaviour::~Behaviour() = default;

namespace {
Scheduler& scheduler() { return Engine::current().scheduler(); }
}  // namespace

RoutineId Behaviour::startRoutine(Routine routine) { return scheduler().startRoutine(*this, std::move(routine)); }
void Behaviour::stopRoutine(RoutineId id) { scheduler().stopRoutine(*this, id); }
void Behaviour::stopAllRoutines() { scheduler().stopRoutinesOf(*this); }

void Behaviour::callLater(const std::string& name, float delaySeconds, std::function<void()> fn) {
    // The negative rate stands in for a repeat interval, as this call has none.
    scheduler().callLater(*this, name, delaySeconds, -1.0, std::move(fn));
}
void Behaviour::callRepeating(const std::string& name, float delaySeconds, float rateSeconds, std::function<void()> fn) {
    scheduler().callLater(*this, name, delaySeconds, rateSeconds, std::move(fn));
}
void Behaviour::cancelCall(const std::string& name) { scheduler().cancelCalls(*this, &name); }
// A null name selects no single call, so the behaviour's calls are cancelled whatever their names.
void Behaviour::cancelAllCalls() { scheduler().cancelCalls(*this, nullptr); }
bool Behaviour::isCallPending(const std::string& name) const { return scheduler().isCallPending(*this, name); }

}  // namespace engine
