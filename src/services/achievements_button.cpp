/*
 * Registers the button operations under the names given here and passes the one with a body
 * straight to the game services, keeping no state of its own in between.
 */
#include "services/achievements_button.h"

#include "platform/services/services.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void GPGSAchievements::registerType(engine::TypeRegistry& r) {
    r.type<GPGSAchievements>("GPGSAchievements")
        .operation("Openachievement", &GPGSAchievements::Openachievement)
        .operation("updateIncremental", &GPGSAchievements::updateIncremental)
        .operation("unlockRegular", &GPGSAchievements::unlockRegular);
}

void GPGSAchievements::Openachievement() { engine::Services::gameServices().showAchievementsUI(); }

}  // namespace Skyrig
