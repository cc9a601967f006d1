#pragma once
// A player of a run who is not a person at the screen: the bot (--bot), a baseline (--player
// KIND), the road player (--road), each registered by the game's players (PlayerRegistry). It
// plays through an input source, as a person plays through the devices; it is told of each
// scene once the scene is loaded, and it says when the game it plays is over and what the
// run's lines say.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Engine;
class InputSource;

class RunPlayer {
public:
    virtual ~RunPlayer() = default;

    // What it plays with, from the first scene on; it lives as long as the player.
    virtual InputSource& input() = 0;
    // Once a scene is loaded, before its first frame: the first scene of the run, and on a
    // road every later one.
    virtual void onSceneLoaded(Engine&) {}
    // True once the game being played is over (the runner lets a few frames pass, then stops).
    virtual bool gameOver() const = 0;
    // The game's `result ...` line, given how the run ended ("over", "limit").
    virtual std::string gameSummary(std::uint64_t seed, const std::string& how) const = 0;
    // A road's end, and its last line given the scenes in the order they were loaded. A player
    // that plays no road is never done with one.
    virtual bool roadOver() const { return false; }
    virtual std::string roadSummary(std::uint64_t seed, const std::vector<std::string>& scenes) const;
};

}  // namespace engine
