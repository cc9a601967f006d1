#pragma once
// Watches one game from the aircraft's object, for the game's `result` line: rings and bonus
// rings flown through, and how and when the game ended. Every game is watched by one (the
// recorder of games puts it there as the game's scene is built), and the players who are not
// a person are judged by it.
#include <string>

#include "platform/core/behaviour.h"

namespace engine {
class Engine;
}

namespace Skyrig {

class Point;

class GameRecord : public engine::Behaviour {
public:
    int rings = 0;
    int bonus = 0;
    std::string end;       // "", "crash" or "time"
    double endedAt = -1;   // game seconds at the end
    int scoreAtEnd = 0;    // what the game has paid for: at the end, and again whenever it pays
    int coinsAtEnd = 0;    // for rings flown through while falling (a time-out pays each frame)

    // Puts a record beside the scene's Point unless one is there; the scene's record (null in a
    // scene with no game).
    static GameRecord* watch(engine::Engine& engine);
    static GameRecord* of(const engine::Engine& engine);

    bool over() const { return !end.empty(); }
    // The summary line of a headless bot game; `how` is the runner's reason to stop.
    std::string summary(std::uint64_t seed, const std::string& how) const;

    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(engine::Collision& collision) override;

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void finish(const char* how);
    Point* point_ = nullptr;
    // The stored balance and the game's payments at the end: later payments of the game add to
    // it, and nothing else (a rewarded video on the game-over screen) does.
    int balanceAtEnd_ = 0;
    int paidAtEnd_ = 0;
};

}  // namespace Skyrig
