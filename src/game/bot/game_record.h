#pragma once
// Watches one game from the aircraft's object, for the headless summary: rings and bonus rings
// flown through, and how and when the game ended.
#include <string>

#include "platform/core/behaviour.h"

namespace Skyrig {

class Point;

class GameRecord : public engine::Behaviour {
public:
    int rings = 0;
    int bonus = 0;
    std::string end;       // "", "crash" or "time"
    double endedAt = -1;   // game seconds at the end
    int scoreAtEnd = 0;    // what the game paid for: rings still flown through while falling
    int coinsAtEnd = 0;    // after the end count for nothing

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
};

}  // namespace Skyrig
