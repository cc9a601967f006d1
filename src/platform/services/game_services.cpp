/*
 * Names the two screens in lower case; a value outside the enum comes out as "leaderboard".
 */
#include "platform/services/game_services.h"

namespace engine {

const char* gameServicesScreenName(GameServicesScreen screen) {
    switch (screen) {
        case GameServicesScreen::Achievements: return "achievements";
        case GameServicesScreen::Leaderboard: return "leaderboard";
    }
    return "leaderboard";
}

}  // namespace engine
