#pragma once
// The engine's scheduler: the timed routines started on behaviours and the delayed and
// repeating calls made by name. The engine owns one and drives it from the frame loop (steps 6
// and 7 of the order at the top of engine.cpp); behaviours reach it through their own
// startRoutine / callLater.
//
// Both lists are walked by index over their length when the walk began, so a routine or a
// call may start others while it runs: those wait for the next frame. Ending a routine or
// cancelling a call only marks its entry; compact() drops the marked ones, and the engine calls
// it only where no walk is under way (after the frame, or outside one).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace engine {

class Behaviour;

class Scheduler {
public:
    // Waits and due times are read from `time`, the engine's game time.
    explicit Scheduler(const TimeState& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // --- Routines ---
    // Runs the routine at once up to its first wait. Refused (0, with a warning) when the owner
    // is not alive and active in the hierarchy.
    RoutineId startRoutine(Behaviour& owner, Routine routine);
    void stopRoutine(const Behaviour& owner, RoutineId id);
    void stopRoutinesOf(const Behaviour& owner);
    std::size_t runningRoutineCount() const;
    // Resumes every routine whose wait is over (one that began waiting this frame waits on).
    void resumeRoutines();

    // --- Delayed and repeating calls ---
    // `fn` after `delay` seconds of game time, then every `rate` seconds (rate < 0: once).
    void callLater(Behaviour& owner, const std::string& name, double delay, double rate, std::function<void()> fn);
    // The owner's calls under `name`, or all of them when `name` is null.
    void cancelCalls(const Behaviour& owner, const std::string* name);
    bool isCallPending(const Behaviour& owner, const std::string& name) const;
    // Fires the calls that are due.
    void fireDueCalls();

    // A behaviour going away: its routines end, its calls are cancelled.
    void forget(const Behaviour& owner);
    // Ends every routine and drops every call (the engine's teardown).
    void clear();
    // Drops ended routines and cancelled calls. Never during a walk of either list.
    void compact();

private:
    struct RoutineEntry {
        RoutineId id;
        const Behaviour* owner;
        Routine::Handle top;
        bool running = false;   // inside resume(): its frame must not be destroyed yet
        bool finished = false;  // ended; the frame is destroyed (or will be, once it stops running)
    };
    struct DelayedCall {
        const Behaviour* owner;
        std::string name;
        double at;
        double rate;  // < 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };

    void endRoutine(RoutineEntry& r);
    // Where routine `id` is now: at `hint` or before it (compacting only moves entries down).
    RoutineEntry* findRoutine(RoutineId id, std::size_t hint);

    const TimeState& time_;
    std::vector<RoutineEntry> routines_;
    std::vector<DelayedCall> calls_;
    RoutineId nextRoutineId_ = 1;
    bool dirty_ = false;  // an entry is marked for compact()
};

}  // namespace engine
