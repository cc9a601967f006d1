#pragma once
// A pilot limited as a person is, to measure what the course asks of one. It plays with a mouse,
// through the input layer, and knows only what the screen shows (HumanEye): rings in view and
// not hidden, and how far away the ground, rock and traffic in the picture are. It sees each
// picture a reaction time late, turns the aim with a hand that is quick but not instant and
// never steady (MouseHand), and learns what a count of the mouse turns by watching the aim
// marker move, as a new player gets the feel of the mouse. It never looks at the course beyond
// the picture, never simulates the flight, and is not fitted to any course: its rules are those
// of someone flying by eye.
//
// What it does with a picture: it goes for the nearest ring it can still make (one in front,
// not too far off the nose for how near it is), judged from where the aircraft has got to since
// the picture (it knows it has flown on), and keeps going for it while it can; with none, it
// flies on level. Before it commits to the way, it judges it clear: nothing it sees comes within
// a few metres of the way it pictures (on for a moment, then round at the rate it has seen the
// aircraft turn) in the next couple of seconds at the speed it sees. When something does, it
// picks the way that is clear and nearest to where it wanted to go, staying low rather than
// climbing out; with none clear it takes a tighter pass, and with none even so, the way that
// stays clear longest.
//
// An instruction panel that comes up is read, then its button is clicked with the mouse.
#include <cstdint>
#include <string>
#include <vector>

#include "players/human_sight.h"
#include "players/mouse_hand.h"
#include "platform/core/random.h"
#include "platform/input/input_state.h"

namespace Skyrig {

class HumanPilot : public engine::InputSource {
public:
    explicit HumanPilot(std::uint64_t seed);

    // From seeing to the hand starting to act on what was seen.
    float reactionSeconds = 0.25f;
    // How often a new picture is taken in.
    float lookEverySeconds = 0.05f;
    // How far ahead the way must be clear, in seconds at the speed seen, and by how much.
    float clearAheadSeconds = 2.f;
    float clearanceMetres = 12.f;
    float clearanceGrowth = 0.03f;  // metres more room for every metre further ahead
    // How a player pictures a change of way: on along the nose for a moment, then round at
    // the rate the aircraft is seen to turn.
    float respondSeconds = 0.5f;
    float turnFeelDegreesPerSecond = 45.f;
    // A ring further off the nose than this is let go; nearer than two seconds away, less.
    float widestRingDegrees = 35.f;
    // A ring this close ahead (seconds at the speed seen) and on the nose is as good as flown
    // through: the eye moves on to what comes after it.
    float madeSeconds = 0.6f;
    // Degrees the way may climb before climbing is counted against it (the rings are low).
    float freeClimbDegrees = 8.f;
    // What one count of the mouse is believed to turn before any turn is seen, degrees.
    float firstGuessDegreesPerCount = 0.1f;
    // A panel is read this long, then its button is clicked.
    float readingSeconds = 2.5f;
    std::vector<std::string> panelButtons{"HowToPlayButton", "WhatToDoButton"};

    MouseHand hand;
    HumanEye eye;

    void read(engine::RawInput& out, float unscaledDeltaTime) override;

private:
    // The picture judged last: when it was seen and where the aim was, for learning the feel.
    struct AimSeen {
        double time = -1;
        engine::Vec3 aim{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    };
    bool attendPanel(engine::RawInput& out);
    const Sight* seenReactionAgo() const;
    void learnGain(const AimSeen& earlier, const Sight& later);
    engine::Vec3 judge(const Sight& s);
    // The ring to go for, judged from `now`, where the aircraft is thought to be by now.
    const Sight::Ring* ringToFlyFor(const Sight& s, engine::Vec3 now);
    // Seconds until the way from the nose round to `way` comes within `room` times the
    // clearance of something seen; `horizon` when it stays clear that long.
    float blockedAfter(engine::Vec3 nose, engine::Vec3 way, float speed, float horizon, float room) const;
    engine::Vec3 clearWay(const Sight& s, engine::Vec3 want, float speed);
    engine::Vec2 turnedSince(double time) const;
    engine::Vec2 countsBetween(double from, double to) const;

    engine::RandomEngine gen_;
    double clock_ = 0;

    std::vector<Sight> sights_;  // a ring of pictures taken in, oldest overwritten
    std::size_t nextSight_ = 0;
    std::size_t sightsTaken_ = 0;
    double lastLook_ = -1e9;

    struct Moved {
        double time;
        engine::Vec2 counts;
    };
    std::vector<Moved> moved_;  // the mouse's movements of the last second
    // What a count turns, as learnt: sums of (turn x counts) and (counts x counts) per axis.
    engine::Vec2 turnTimesCounts_{0}, countsSquared_{0};
    engine::Vec2 degreesPerCount_{0};

    AimSeen judged_;
    bool judgedOne_ = false;
    engine::Vec3 wish_{0, 0, 1};
    bool haveWish_ = false;
    bool haveTarget_ = false;
    engine::Vec3 target_{0};
    engine::Vec3 lastWay_{0, 0, 1};
    bool avoiding_ = false;
    // Solid points seen ahead, from the aircraft, nearest first, and their distances.
    std::vector<engine::Vec3> near_;
    std::vector<float> nearDistance_;
    struct NearPoint {
        float distance;
        engine::Vec3 at;
    };
    std::vector<NearPoint> order_;
    std::vector<engine::Vec3> ways_;  // the ways tried when the wanted one is blocked

    // The panel being read, and the click under way.
    std::string panel_;
    double panelSince_ = 0;
    int clickFrame_ = 0;  // 1: the button went down this frame, to be let go in the next
    engine::Vec2 clickAt_{0};
};

}  // namespace Skyrig
