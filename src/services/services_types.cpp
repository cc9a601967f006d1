#include "game_types.h"
#include "platform/scene_io/type_registry.h"
#include "services/authontication.h"
#include "services/ga_manager.h"
#include "services/gpgs_achievements.h"
#include "services/gpgs_leaderboard.h"

namespace Skyrig {

void registerServiceTypes(engine::TypeRegistry& r) {
    r.type<GAManager>("GAManager").operation("PlayBtnClicked", &GAManager::PlayBtnClicked);
    r.type<Authontication>("Authontication");
    r.type<GPGSLeaderboard>("GPGSLeaderboard")
        .field("highscr", &GPGSLeaderboard::highscr)
        .operation("UpdateLeaderboard", &GPGSLeaderboard::UpdateLeaderboard)
        .operation("Openleaderboard", &GPGSLeaderboard::Openleaderboard);
    r.type<GPGSAchievements>("GPGSAchievements")
        .operation("Openachievement", &GPGSAchievements::Openachievement)
        .operation("updateIncremental", &GPGSAchievements::updateIncremental)
        .operation("unlockRegular", &GPGSAchievements::unlockRegular);
}

}  // namespace Skyrig
