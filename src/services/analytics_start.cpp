/*
 * Turns analytics submission on and initializes the service in onStart, then lets a button send a
 * design event through the same service. PlayBtnClicked is reached by its registered name, so that
 * string must match the scene files.
 */
#include "services/analytics_start.h"

#include "platform/services/services.h"
#include "platform/scene_io/type_registry.h"

namespace Skyrig {

void GAManager::registerType(engine::TypeRegistry& r) {
r.type<GAManager>("GAManager").operation("PlayBtnClicked", &GAManager::PlayBtnClicked);
}

void GAManager::onStart() {
    auto& analytics = engine::Services::analytics();
    analytics.setEnabledEventSubmission(true);
    analytics.initialize();
}

void GAManager::PlayBtnClicked() {
    engine::AnalyticsFields fields;
    fields.emplace_back("score", 99);
    fields.emplace_back("GameOver", true);
    engine::Services::analytics().addDesignEvent("PlayBtnClicked", 1.0f, fields);
}

}  // namespace Skyrig
