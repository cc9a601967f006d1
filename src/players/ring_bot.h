#pragma once
// A bot player for headless games and demos. It plays through the input layer like a person:
// one finger on the screen, dragged so that the aim turns (about the camera's axes, as the
// controller turns it) towards the direction it has chosen.
//
// It chooses by looking ahead with the aircraft's own flight model: every few frames it tries a
// fan of aim directions, each held for a moment and then followed by flying on towards the next
// rings, simulates each a couple of seconds ahead on a copy of the flight state, and keeps the
// one that flies through the most rings soonest without meeting ground, rock or traffic; the
// first stretch of the one it takes is cast against the physics' own ground, to be sure.
//
// An instruction panel that comes up is read for a moment and dismissed with a tap on its button.
// The tutorial's numbered rings are rings to it, and its "obs" traffic is traffic.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/input/input_state.h"
#include "players/button_tapper.h"
#include "players/course_view.h"
#include "players/flight_model.h"
#include "players/ray_cull.h"

namespace Skyrig {

class SkyrigController;

class RingBot : public engine::InputSource {
public:
    // Share of the aim's remaining turn that one frame's finger movement asks for.
    float dragShare = 0.8f;
    // A person's finger moves at most this many pixels in one frame.
    float maxDragPixels = 45.f;
    // Frames between plans; in between it keeps turning the aim to the last plan's choice.
    int planEvery = 3;
    // How far ahead a plan looks, and how long a tried aim is held before flying on to the rings.
    float horizonSeconds = 3.2f;
    float holdSeconds = 0.5f;
    // Metres kept clear of anything solid (the aircraft is 8 m long).
    float margin = 5.f;
    // How far past a ring it aims, as a multiple of the heading's error.
    float leadGain = 0.8f;
    // Frames a panel is looked at before its button is tapped.
    int readingFrames = 30;
    // The buttons of the panels it dismisses, by object name: the game's instruction panels.
    std::vector<std::string> panelButtons{"HowToPlayButton", "WhatToDoButton"};

    RingBot();
    void read(engine::RawInput& out, float unscaledDeltaTime) override;

    int framesSteered() const { return framesSteered_; }
    int plansMade() const { return plans_; }

private:
    void dismissPanels(engine::RawInput& out);

    ButtonTapper tapper_;
    int panelFrames_ = 0;

    engine::Vec3 plan(const FlightModel& model);
    // Flies the look-aheads of tried_ from `first` on, four side by side: each holds its aim
    // for its holdFor seconds, then flies on to the rings, and is given up as soon as its cost
    // surely ends above `cheapest` (the cheapest flown whole, which it keeps up to date).
    void flyFrom(const FlightModel& model, std::size_t first, float& cheapest);
    // One look-ahead under way in a lane of flyFrom.
    struct Lookahead {
        std::size_t tried = 0;  // its entry in tried_
        int steps = 0;          // made so far
        float cost = 0.f;
        std::size_t next = 0;   // the first ring whose plane it has not crossed
        float nextRingZ = 0.f;  // where that plane is (infinite past the last ring)
        engine::Vec3 previous{0};
        engine::Vec3 onward{0};
        int pursueFrom = 1;  // the first step past its held aim
        bool pursuing = false;
        std::size_t reachEnd = 0;  // past the last ring it could still reach, when last asked
        // No point nearer than `clearance` to clearFrom is within the wide margin of anything
        // until clearUntil seconds.
        engine::Vec3 clearFrom{0};
        float clearance = 0.f, clearUntil = 0.f;
    };
    // True when `position`, `t` seconds on, may be within the wide margin of something (it is
    // not, nearer than the clearance last found to where it was found).
    bool nearSomething(Lookahead& a, engine::Vec3 position, float t) const;
    // The most the rings from a's next on can still take off its cost at `t` seconds with the
    // aircraft at `z`: each ring it can reach by the horizon at reachSpeed_, paid as if flown
    // through at once (with room for the rounding of the sums: kCostRounding).
    float stillPayable(Lookahead& a, float z, float t) const;
    void startLookahead(Lookahead& a, std::size_t tried, FlightModel::LaneStates& lanes, int lane) const;
    // Before its step i (from 1): the aim it turns towards, set into its lane when it changes.
    void steerLookahead(Lookahead& a, int i, FlightModel::LaneStates& lanes, int lane) const;
    void steerOnward(Lookahead& a, FlightModel::LaneStates& lanes, int lane) const;
    // After that step: what it flew through or into; false once it has ended (crashed, given up,
    // or at the horizon), with its cost in tried_.
    bool judgeLookahead(Lookahead& a, const FlightModel::LaneStates& lanes, int lane, float& cheapest);
    // The rings whose plane that step crossed.
    void passRings(Lookahead& a, engine::Vec3 position, int i) const;
    // A step that checks for what it is near, or the last: the costs it adds, and whether it ends.
    bool checkLookahead(Lookahead& a, const FlightModel::LaneStates& lanes, int lane, engine::Vec3 position, int i,
                        float& cheapest);

    // The real physics' ray casts along the first stretch of a plan meet no ground: the view's
    // smooth reading of a grid and the physics' triangles can differ a little near a ridge.
    bool clearToPhysics(const FlightModel& model, engine::Vec3 hold, float holdFor) const;
    // Where the aircraft flies on to after a held aim: the next ring not yet passed, or the
    // canyon's middle ahead.
    engine::Vec3 pursue(engine::Vec3 position, engine::Vec3 velocity, std::size_t nextRing) const;

    struct Tried {
        float cost;
        engine::Vec3 aim;
        float holdFor;
        float extra;     // the effort of the aim, less a kept choice's bonus, in `cost`
        bool abandoned;  // its look-ahead was given up: `cost` is no more than a part of it
    };
    // Flies the abandoned ones of tried_ to the horizon.
    void flyAbandoned(const FlightModel& model);
    engine::Handle<SkyrigController> controller_;
    CourseView view_;
    std::vector<RayCull> grids_;  // the ground grids, for the physics check
    std::vector<Tried> tried_;
    std::vector<float> payBefore_;  // what the rings before each one pay, summed
    std::vector<engine::Vec3> candidates_;
    float reachSpeed_ = 0.f;  // no speed a plan's look-ahead reaches is above it
    float stepSeconds_ = 0.02f;
    int horizonSteps_ = 0;
    bool giveUp_ = true;  // look-aheads may be given up (not while the given-up ones are flown again)
    FlightModel::State start_;  // the state every look-ahead of a plan starts from
    std::size_t firstRing_ = 0;  // the first ring ahead of it
    engine::Vec3 chosen_{0, 0, 1};
    bool haveChoice_ = false;
    int sincePlan_ = 0;
    int plans_ = 0;
    bool touching_ = false;
    int framesSteered_ = 0;
    engine::Vec2 finger_{640, 360};
};

}  // namespace Skyrig
