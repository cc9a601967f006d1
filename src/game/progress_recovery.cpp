/*
 * Restores the best score from the game services' store after the progress file was lost, and only
 * ever raises the saved value.
 */
#include "game/progress_recovery.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/local_game_services.h"
#include "progress/progress_keys.h"
#include "services/game_service_ids.h"

namespace Skyrig {

void recoverLostProgress(engine::PrefsStore& progress, const engine::LocalGameServices& services) {
    if (!progress.lostItsFile()) return;
    const auto posted = services.bestScore(GPGSIds::leaderboard_highscore());
    if (!posted || *posted <= 0) return;
    // The posted score can be wider than the saved int: 3000000000 is stored as 2147483647 instead
    // of wrapping.
    const int best = *posted > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(*posted);
    if (best <= progress.getInt(Highscore.name, Highscore.defaultValue)) return;
    progress.setInt(Highscore.name, best);
    engine::log(engine::concat("best score ", best, " recovered from the game services' store"));
}

}  // namespace Skyrig
