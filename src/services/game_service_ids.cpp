/*
 * Looks up each achievement or leaderboard id in the deployment settings under "gameServices."
 * plus the method's own name. Nothing is cached, so every call is a fresh lookup, and a renamed
 * setting has to be changed in the matching method here as well.
 */
#include "services/game_service_ids.h"

#include "platform/services/deployment.h"

namespace Skyrig {

std::string GPGSIds::achievement_stark99_unlocked() {
    return engine::Deployment::get("gameServices.achievement_stark99_unlocked");
}
std::string GPGSIds::leaderboard_highscore() { return engine::Deployment::get("gameServices.leaderboard_highscore"); }
std::string GPGSIds::achievement_phoenix_unlocked() {
    return engine::Deployment::get("gameServices.achievement_phoenix_unlocked");
}
std::string GPGSIds::achievement_fx16_unlocked() {
    return engine::Deployment::get("gameServices.achievement_fx16_unlocked");
}
std::string GPGSIds::achievement_ar_350_unlocked() {
    return engine::Deployment::get("gameServices.achievement_ar_350_unlocked");
}
std::string GPGSIds::achievement_mrpaper_unlocked() {
    return engine::Deployment::get("gameServices.achievement_mrpaper_unlocked");
}

}  // namespace Skyrig
