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

    struct Rollout {
        float cost = 0.f;
        int rings = 0;
        bool crashed = false;
    };
    engine::Vec3 plan(const FlightModel& model);
    Rollout fly(const FlightModel& model, engine::Vec3 hold, float holdFor) const;
    // The real physics' ray casts along the first stretch of a plan meet no ground: the view's
    // smooth reading of a grid and the physics' triangles can differ a little near a ridge.
    bool clearToPhysics(const FlightModel& model, engine::Vec3 hold, float holdFor) const;
    // Where the aircraft flies on to after a held aim: the next ring not yet passed, or the
    // canyon's middle ahead.
    engine::Vec3 pursue(const FlightModel::State& s, std::size_t nextRing) const;

    struct Tried {
        float cost;
        engine::Vec3 aim;
        float holdFor;
    };
    engine::Handle<SkyrigController> controller_;
    CourseView view_;
    std::vector<RayCull> grids_;  // the ground grids, for the physics check
    std::vector<Tried> tried_;
    std::vector<engine::Vec3> candidates_;
    engine::Vec3 chosen_{0, 0, 1};
    bool haveChoice_ = false;
    int sincePlan_ = 0;
    int plans_ = 0;
    bool touching_ = false;
    int framesSteered_ = 0;
    engine::Vec2 finger_{640, 360};
};

}  // namespace Skyrig
