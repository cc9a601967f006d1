#include "platform/services/services.h"

#include "platform/core/process_wide.h"
#include "platform/services/recording_analytics.h"
#include "platform/services/recording_game_services.h"

namespace engine {

namespace {
// Installed for a scope (ScopedServices), which puts back what was there before.
Handle<AnalyticsService> g_analytics;
Handle<GameServicesPlatform> g_gameServices;

// What serves when nothing is installed: they record what they are told, so a process that
// starts afresh starts them empty. Never destroyed, so they can serve code that runs while
// statics are torn down.
ProcessWide<RecordingAnalytics> g_defaultAnalytics{"engine::g_defaultAnalytics"};
ProcessWide<RecordingGameServices> g_defaultGameServices{"engine::g_defaultGameServices"};
AnalyticsService& defaultAnalytics() { return g_defaultAnalytics.value(); }
GameServicesPlatform& defaultGameServices() { return g_defaultGameServices.value(); }
}  // namespace

AnalyticsService& Services::analytics() {
    // Looked up on each call, so callers should not keep the reference across an install or the
    // backend's destruction.
    if (AnalyticsService* s = g_analytics.get()) return *s;
    return defaultAnalytics();
}

void Services::installAnalytics(AnalyticsService* service) { g_analytics = Handle<AnalyticsService>(service); }

GameServicesPlatform& Services::gameServices() {
    if (GameServicesPlatform* p = g_gameServices.get()) return *p;
    return defaultGameServices();
}

void Services::installGameServices(GameServicesPlatform* platform) {
    g_gameServices = Handle<GameServicesPlatform>(platform);
}

ScopedServices::ScopedServices(AnalyticsService* analytics, GameServicesPlatform* gameServices) {
    if (analytics) {
        // The old handle has to be saved before the install overwrites it.
        previousAnalytics_ = g_analytics;
        Services::installAnalytics(analytics);
        analyticsSet_ = true;
    }
    if (gameServices) {
        previousGameServices_ = g_gameServices;
        Services::installGameServices(gameServices);
        gameServicesSet_ = true;
    }
}

ScopedServices::~ScopedServices() {
    // Restores only the kinds this scope replaced. Nested scopes must end in reverse order, or an
    // outer backend would be put back too early.
    if (analyticsSet_) g_analytics = previousAnalytics_;
    if (gameServicesSet_) g_gameServices = previousGameServices_;
}

}  // namespace engine
