/*
 * Copies the stored best score into highscr on each frame and reports that copy when asked.
 * UpdateLeaderboard does not read the store itself, so a best score saved since the last onFrame
 * goes out only with a later post.
 */
#include "services/leaderboard_poster.h"

#include <cstdint>
#include <functional>

#include "platform/services/services.h"
#include "progress/progress_keys.h"
#include "services/game_service_ids.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void GPGSLeaderboard::registerType(engine::TypeRegistry& r) {
    r.type<GPGSLeaderboard>("GPGSLeaderboard")
        .field("highscr", &GPGSLeaderboard::highscr)
        .operation("UpdateLeaderboard", &GPGSLeaderboard::UpdateLeaderboard)
        .operation("Openleaderboard", &GPGSLeaderboard::Openleaderboard);
}

namespace {
// The post's outcome is of no use to the game; made once and passed to every post.
const std::function<void(bool)>& postDone() {
    static const std::function<void(bool)> done = [](bool) {};
    return done;
}
}  // namespace

void GPGSLeaderboard::onFrame() { highscr = storedBest_(); }

void GPGSLeaderboard::UpdateLeaderboard() {
    // Zero is also the value before the first onFrame, so a call made that early posts nothing
    // even if a best score is stored.
    if (highscr == 0) return;
    engine::Services::gameServices().reportScore(static_cast<std::int64_t>(highscr), GPGSIds::leaderboard_highscore(),
                                                 postDone());
}

void GPGSLeaderboard::Openleaderboard() { engine::Services::gameServices().showLeaderboardUI(); }

}  // namespace Skyrig
