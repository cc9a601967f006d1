#pragma once
// What recording and replaying games needs of the game (GameHooks::runs): which scene a game is
// played in, the course it flies, what a game starts from besides the engine's own state (the
// aircraft, the settings, the saved progress it reads), and its result. The runtime records
// every game through it (game_recorder.h) and replays runs with it (replay.h).
#include <cstdint>
#include <span>
#include <string>

#include "platform/replay/run.h"

namespace engine {

class Engine;

class GameRuns {
public:
    virtual ~GameRuns() = default;

    // A run is recorded from each build of this scene.
    virtual bool isGameScene(const std::string& scene) const = 0;
    // The course of the game about to start, given the launch's seed (a plain game flies the
    // launch's course).
    virtual RunCourse course(std::uint64_t launchSeed) const = 0;
    // Of the course's content (and of the rules that lay it out), so a run of another build's
    // course is known for what it is.
    virtual std::uint64_t courseFingerprint() const = 0;

    // The game's scene is about to be built: whatever the game settles first (the aircraft of
    // a game started with no menu), then the aircraft and the settings it will read, into the
    // header.
    virtual void describeStart(RunHeader& header) = 0;
    // A replay: puts the run's course, aircraft and settings back before its scene is built.
    // False, with `error`, for a start this game cannot take.
    virtual bool applyStart(const RunHeader& header, std::string& error) = 0;

    // Once the game's scene is built: the game is watched from its first frame.
    virtual void watch(Engine& engine) = 0;
    virtual bool over(const Engine& engine) const = 0;
    virtual std::string resultLine(const Engine& engine, std::uint64_t seed) const = 0;

    // The game's line is taken and its run ends: the game's own sections join the header (the
    // path a ghost will fly).
    virtual void finishRun(Engine& /*engine*/, RunHeader& /*header*/) {}
    // The run as a file, once it is finished (not in a replay): the game keeps what it keeps
    // (the best run of each aircraft and course).
    virtual void runEnded(const RunHeader& /*header*/, std::span<const std::uint8_t> /*file*/) {}
};

}  // namespace engine
