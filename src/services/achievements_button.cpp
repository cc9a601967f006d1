#include "services/achievements_button.h"

#include "platform/services/services.h"

namespace Skyrig {

void GPGSAchievements::Openachievement() { engine::Services::gameServices().showAchievementsUI(); }

}  // namespace Skyrig
