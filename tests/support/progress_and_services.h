#pragma once
// The saved progress (a store in memory) and the recording analytics and game services a
// game's test plays over, installed for as long as this lives. A fixture takes it as its
// first base, so it is made before the fixture's world and outlives the world's objects.
#include <memory>

#include "platform/core/locator.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/recording_analytics.h"
#include "platform/services/recording_game_services.h"
#include "platform/services/services.h"

namespace testing_support {

struct ProgressAndServices {
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::inMemory();
    engine::Installed<engine::PrefsStore> storeInstalled{store.get()};
    engine::RecordingAnalytics analytics;
    engine::RecordingGameServices gameServices;
    engine::ScopedServices services{&analytics, &gameServices};
};

}  // namespace testing_support
