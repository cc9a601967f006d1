/*
 * Polls the stored best score and coin balance each frame for two labels, and marks a new best
 * against the value onStart took, since the stored best may rise during the game.
 */
#include "game/game_over_stats.h"

#include <string>

#include "progress/progress_keys.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void GameOverStats::registerType(engine::TypeRegistry& r) {
    r.type<GameOverStats>("GameOverStats")
        .field("point", &GameOverStats::point)
        .field("best", &GameOverStats::best)
        .field("balance", &GameOverStats::balance)
        .field("newBest", &GameOverStats::newBest);
}

void GameOverStats::onStart() { bestBefore_ = read(Highscore); }

void GameOverStats::onFrame() {
    const int storedBest = storedBest_();
    const int storedBalance = storedBalance_();
    // The first frame writes both labels whatever the figures are, even one equal to the initial
    // -1.
    if (best && (!written_ || storedBest != shownBest_)) best->text = std::to_string(storedBest);
    if (balance && (!written_ || storedBalance != shownBalance_)) balance->text = std::to_string(storedBalance);
    shownBest_ = storedBest;
    shownBalance_ = storedBalance;
    written_ = true;
    // Strictly above: with an old best of 40, a score of 40 leaves the mark hidden and 41 shows
    // it.
    const bool beaten = point && point->displayScore > bestBefore_;
    if (newBest && newBest->activeSelf() != beaten) newBest->setActive(beaten);
}

}  // namespace Skyrig
