#include "platform/core/behaviour.h"

#include "platform/core/engine.h"

namespace engine {

Behaviour::~Behaviour() = default;

RoutineId Behaviour::startRoutine(Routine routine) { return Engine::current().startRoutine(*this, std::move(routine)); }
void Behaviour::stopRoutine(RoutineId id) { Engine::current().stopRoutine(*this, id); }
void Behaviour::stopAllRoutines() { Engine::current().stopRoutinesOf(*this); }

void Behaviour::callLater(const std::string& name, float delaySeconds, std::function<void()> fn) {
    Engine::current().callLater(*this, name, delaySeconds, -1.0, std::move(fn));
}
void Behaviour::callRepeating(const std::string& name, float delaySeconds, float rateSeconds, std::function<void()> fn) {
    Engine::current().callLater(*this, name, delaySeconds, rateSeconds, std::move(fn));
}
void Behaviour::cancelCall(const std::string& name) { Engine::current().cancelCalls(*this, &name); }
void Behaviour::cancelAllCalls() { Engine::current().cancelCalls(*this, nullptr); }
bool Behaviour::isCallPending(const std::string& name) const { return Engine::current().isCallPending(*this, name); }

}  // namespace engine
