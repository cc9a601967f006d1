#pragma once
// The process-wide accessor of the outside services (Service Locator pattern). The application
// installs one backend of each kind at start-up; game code reaches it here and never knows
// which one it is. With none installed, or once the installed backend is destroyed, a
// process-wide recording backend serves, so nothing dangles and nothing is sent anywhere.
//
// Frame-loop thread only.
#include "platform/services/analytics_service.h"
#include "platform/services/game_services.h"

namespace engine {

class Services {
public:
    static AnalyticsService& analytics();
    // Does not take ownership. nullptr goes back to the default.
    static void installAnalytics(AnalyticsService* service);

    static GameServicesPlatform& gameServices();
    static void installGameServices(GameServicesPlatform* platform);
};

// Installs backends for the length of a scope (tests), then puts back what was installed
// before. A null argument leaves that kind as it was.
class ScopedServices {
public:
    ScopedServices(AnalyticsService* analytics, GameServicesPlatform* gameServices);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Handle<AnalyticsService> previousAnalytics_;
    Handle<GameServicesPlatform> previousGameServices_;
    bool analyticsSet_ = false;
    bool gameServicesSet_ = false;
};

}  // namespace engine
