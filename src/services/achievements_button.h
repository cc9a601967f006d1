#pragma once
// Opens the services' achievements screen from a button. The achievements themselves are
// reported where the aircraft are bought (and by the game controller's buttons).
#include "platform/core/behaviour.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class GPGSAchievements : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    // Button: the services' achievements screen.
    void Openachievement();
    // Kept for the scenes' buttons; they do nothing.
    void updateIncremental() {}
    void unlockRegular() {}
};

}  // namespace Skyrig
