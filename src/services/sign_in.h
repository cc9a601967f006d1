#pragma once
// Signs the player in to the game services each time it starts. The first start of the process
// also sets the platform up (configuration, debug logging, activation); later starts, such as
// the same scene loaded again, only sign in again. The outcome is a log line and nothing else:
// the game keeps no sign-in state and reports scores and achievements either way.
#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/process_wide.h"
#include "platform/services/game_services.h"

namespace engine {
class TypeRegistry;
}

namespace Skyrig {

class Authontication : public engine::Behaviour {
public:
    // Its name in the scene files, its fields and its operations (once, at start).
    static void registerType(engine::TypeRegistry& registry);

    // The platform the first sign-in of the process set up and activated; empty until then. A
    // weak handle: should that platform ever go away, the next start sets the current one up.
    static inline engine::ProcessWide<engine::Handle<engine::GameServicesPlatform>> platform{
        "Skyrig::Authontication::platform"};

protected:
    void onStart() override;

private:
    // Made on first use and passed to every later sign-in.
    static const std::function<void(bool)>& signInDone();
};

}  // namespace Skyrig
