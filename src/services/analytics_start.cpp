#include "services/analytics_start.h"

#include "platform/services/services.h"

namespace Skyrig {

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
