#pragma once
// The identifiers the game's entry in the game-services console was issued: five achievements
// (one per aircraft the player can buy) and the best-score leaderboard. They are settings of the
// deployment ("gameServices.<name>" in config/deployment.json), read each time, and passed to
// the services exactly as stored.
#include <string>

namespace Skyrig {

class GPGSIds {
public:
    static std::string achievement_stark99_unlocked();  // the sixth aircraft
    static std::string leaderboard_highscore();
    static std::string achievement_phoenix_unlocked();  // the fifth aircraft
    static std::string achievement_fx16_unlocked();     // the fourth aircraft
    static std::string achievement_ar_350_unlocked();   // the second aircraft
    static std::string achievement_mrpaper_unlocked();  // the third aircraft
};

}  // namespace Skyrig
