/*
 * Counts rings until the game ends, freezes the figures at that moment and formats them as one
 * line of text. A crash arrives through onCollisionEnter and a time-out is noticed in onFrame;
 * both check over() before calling finish, so the first ending stands. After it, onFrame only lets
 * coins and score follow later payments.
 */
#include "game/game_record.h"

#include <cstdio>

#include "game/game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "progress/progress_keys.h"

namespace Skyrig {

GameRecord* GameRecord::watch(engine::Engine& engine) {
    Point* p = engine.findObjectOfType<Point>();
    if (!p) return nullptr;
    // Reusing the record already there keeps its counts when watch is called again for the same
    // scene.
    if (auto* r = p->object().getComponent<GameRecord>()) return r;
    return &p->object().addComponent<GameRecord>();
}

GameRecord* GameRecord::of(const engine::Engine& engine) { return engine.findObjectOfType<GameRecord>(); }

// The record has to sit on Point's own object; otherwise point_ stays null and a time-out goes
// unnoticed.
void GameRecord::onCreate() { point_ = object().getComponent<Point>(); }

void GameRecord::onTriggerEnter(engine::Collider& other) {
    if (over()) return;
    if (other.object().compareTag("Ring")) ++rings;
    if (other.object().compareTag("bonus")) ++bonus;
}

void GameRecord::onCollisionEnter(engine::Collision& collision) {
    if (over() || !collision.object || !collision.object->compareTag("Finish")) return;
    finish("crash");
}

void GameRecord::finish(const char* how) {
    end = how;
    endedAt = engine::Time::time();
    scoreAtEnd = point_ ? point_->displayScore : 0;
    coinsAtEnd = point_ ? point_->coins : 0;
    balanceAtEnd_ = read(Coins);
    paidAtEnd_ = point_ ? point_->paidCoins() : 0;
}

void GameRecord::onFrame() {
    if (!point_) return;
    if (over()) {
        // A falling aircraft still scores, and a time-out pays every frame it lasts: the
        // summary follows the payments, so it agrees with the stored balance.
        if (point_->paidCoins() > coinsAtEnd) {
            // The score is worked back from the paid coins by whole-number division, which drops a
            // remainder.
            coinsAtEnd = point_->paidCoins();
            scoreAtEnd = coinsAtEnd / Point::kCoinsPerPoint;
        }
        return;
    }
    // The bar ran out: the game-over menu is up without a crash.
    if (point_->timeLeft <= 0.f && point_->Retrymenu && point_->Retrymenu->activeSelf()) finish("time");
}

std::string GameRecord::summary(std::uint64_t seed, const std::string& how) const {
    int score = over() ? scoreAtEnd : (point_ ? point_->displayScore : 0);
    int coins = over() ? coinsAtEnd : (point_ ? point_->coins : 0);
    double seconds = over() ? endedAt : engine::Time::time();
    // Only the game's own payments are added after the end: with 500 stored and 30 paid at the
    // end, 45 paid now gives 515, even if a video has since put 200 more in the store.
    const int balance = over() && point_ ? balanceAtEnd_ + (point_->paidCoins() - paidAtEnd_) : read(Coins);
    // A game still running has no ending yet, so it reports live figures and "limit".
    const char* ending = over() ? end.c_str() : "limit";
    (void)how;
    char line[256];
    std::snprintf(line, sizeof line, "result seed=%llu rings=%d bonus=%d score=%d coins=%d balance=%d best=%d seconds=%.1f end=%s",
                  static_cast<unsigned long long>(seed), rings, bonus, score, coins, balance, read(Highscore),
                  seconds, ending);
    return line;
}

}  // namespace Skyrig
