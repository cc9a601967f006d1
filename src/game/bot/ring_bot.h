#pragma once
// A bot player for headless games and demos. It plays through the input layer like a person:
// one finger on the screen, dragged so that the aim turns (about the camera's axes, as the
// controller turns it) towards the next ring ahead, around traffic in the way, and upwards
// when the ground comes close. An instruction panel that comes up is read for a moment and
// dismissed with a tap on its button. The tutorial's numbered rings are rings to it, and its
// "obs" traffic is traffic.
#include <cstdint>
#include <string>
#include <vector>

#include "game/bot/button_tapper.h"
#include "platform/input/input_state.h"

namespace Skyrig {

class RingBot : public engine::InputSource {
public:
    // Share of the aim's remaining turn that one frame's finger movement asks for.
    float dragShare = 0.25f;
    // A person's finger moves at most this many pixels in one frame.
    float maxDragPixels = 45.f;
    // With ground within this many metres below, or within lookAheadSeconds of flight, it climbs.
    float minClearance = 35.f;
    float lookAheadSeconds = 2.5f;
    // It asks the aircraft to head at most this many degrees off the course (+z).
    float maxTurnDegrees = 35.f;
    // Height it flies at when no ring is in sight (the middle of the rings' band).
    float cruiseHeight = 130.f;
    // How far past a ring it aims, as a multiple of the heading's error.
    float leadGain = 1.2f;
    // Frames a panel is looked at before its button is tapped.
    int readingFrames = 30;
    // The buttons of the panels it dismisses, by object name: the game's instruction panels.
    std::vector<std::string> panelButtons{"HowToPlayButton", "WhatToDoButton"};

    void read(engine::RawInput& out, float unscaledDeltaTime) override;

    int framesSteered() const { return framesSteered_; }

private:
    void dismissPanels(engine::RawInput& out);

    ButtonTapper tapper_;
    int panelFrames_ = 0;
    bool touching_ = false;
    int framesSteered_ = 0;
    engine::Vec2 finger_{640, 360};
};

}  // namespace Skyrig
