/*
 * Sets the game services platform up if the process has none yet, then signs the player in through
 * it. The handle is shared by all instances, so a later start skips straight to authenticate.
 */
#include "services/sign_in.h"

#include "platform/core/log.h"
#include "platform/services/services.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void Authontication::registerType(engine::TypeRegistry& r) {
    r.type<Authontication>("Authontication");
}

void Authontication::onStart() {
    if (!platform.value()) {
        const auto configuration = engine::GameServicesClientConfiguration::defaultConfiguration();
        auto& services = engine::Services::gameServices();
        services.initializeInstance(configuration);
        services.setDebugLogEnabled(true);
        // Stored only after the configuration is in place, because activate returns the platform
        // that authenticate then uses.
        platform = services.activate();
    }
    platform->authenticate(signInDone());
}

const std::function<void(bool)>& Authontication::signInDone() {
    static const std::function<void(bool)> done = [](bool success) {
        engine::log(success ? "Login Successful" : "Failed to login");
    };
    return done;
}

}  // namespace Skyrig
